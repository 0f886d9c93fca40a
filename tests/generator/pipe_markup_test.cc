// Pipe markup taken out of news text, and folded lines keeping their colours.
#include "generator/pipe_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/item_lines.h"

namespace {

std::string MarksText(const LineMarks& marks) {
  std::string text;
  for (const ColorMark& m : marks) {
    text += std::to_string(m.at) + (m.background ? "b" : "f") + std::to_string(m.color) + " ";
  }
  return text;
}

TEST(PipeMarkupTest, CodesBecomeColourChangesAndCountNoColumns) {
  struct Case {
    std::string line, shown, marks;
  };
  const Case cases[] = {
      {"plain text", "plain text", ""},
      {"|12Red|07 grey", "Red grey", "0f12 3f7 "},
      {"|16|23bg", "bg", "0b0 0b7 "},
      {"a || b |||", "a | b ||", ""},
      {"|24 |99 |1 |x", "|24 |99 |1 |x", ""},  // not codes: text
      {"end|15", "end", "3f15 "},
      {"|", "|", ""},
      {"|0", "|0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    LineMarks marks;
    TakePipeCodes(&line, &marks);
    EXPECT_EQ(line, c.shown);
    EXPECT_EQ(MarksText(marks), c.marks);
  }
}

TEST(PipeMarkupTest, AFoldedLineGoesOnInTheColoursItLeft) {
  std::vector<std::string> lines = {
      "Head", "|12" + std::string(10, 'r') + " |17blue " + std::string(8, 'w') + " |14yy"};
  std::vector<LineMarks> marks(lines.size());
  for (size_t j = 0; j < lines.size(); ++j) TakePipeCodes(&lines[j], &marks[j]);
  WrapLongLines(&lines, 12, &marks);
  ASSERT_EQ(lines, (std::vector<std::string>{"Head", std::string(10, 'r'), "blue",
                                             std::string(8, 'w') + " yy"}));
  EXPECT_EQ(MarksText(marks[1]), "0f12 ");
  // Each later piece starts in the colours set before it.
  EXPECT_EQ(MarksText(marks[2]), "0f12 0b1 ");
  EXPECT_EQ(MarksText(marks[3]), "0f12 0b1 9f14 ");
}

}  // namespace
