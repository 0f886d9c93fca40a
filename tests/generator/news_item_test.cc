#include "generator/news_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(SplitItemLinesTest, LinesEndAtCrLfPairs) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"two lines", "Head\r\nBody\r\n", {"Head", "Body"}},
      {"unterminated last line is dropped", "Head\r\nBody", {"Head"}},
      {"end-of-file mark is dropped", "Head\r\n\x1a", {"Head"}},
      {"empty lines stay", "Head\r\n\r\n\r\nEnd\r\n", {"Head", "", "", "End"}},
      {"lone CR and LF vanish", "He\rad\r\nB\nody\r\n", {"Head", "Body"}},
      {"CR CR LF", "Head\r\r\n", {"Head"}},
      {"tabs and high bytes pass", "\tH\xB0\r\n", {"\tH\xB0"}},
      {"empty file", "", {}},
      {"LF line ends", "Head\nBody\n", {}},
      {"one unterminated line", "Head", {}},
  };
  Lines lines = {"left over", "from the item before", "", "", "", ""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SplitItemLines(c.bytes, &lines);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(ValidateNewsItemTest, HeadlineAndLineLengths) {
  const std::string line63(63, 'x');
  struct Case {
    const char* what;
    Lines lines;
    int error;
  };
  const Case cases[] = {
      {"headline of 30", {std::string(30, 'H'), line63}, 0},
      {"headline of 1 only", {"H"}, 0},
      {"headline of 31", {std::string(31, 'H')}, 11},
      {"headline of 64 is a headline error", {std::string(64, 'H')}, 11},
      {"empty headline", {"", "Body"}, 12},
      {"no lines at all", {}, 12},
      {"body line of 64", {"H", line63, line63 + "x"}, 13},
      {"tab counts one", {"H", std::string(62, 'x') + "\t"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ValidateNewsItem(c.lines), c.error);
  }
}

}  // namespace
