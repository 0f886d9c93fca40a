// Which row a 24-row terminal leaves out of the 25-row screen, and where
// the other rows and the cursor land.
#include "terminal/screen_fit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void Put(VideoMemory& video, int row, int column, uint8_t character, uint8_t attribute) {
  video.cells[(row - 1) * kScreenColumns + column - 1] = MakeCell(character, attribute);
}

// Something on every row but those in `blank`.
VideoMemory ScreenWithBlankRows(std::initializer_list<int> blank) {
  VideoMemory video;
  for (int row = 1; row <= kScreenRows; ++row) Put(video, row, 40, 'x', 0x07);
  for (int row : blank) Put(video, row, 40, ' ', 0x07);
  return video;
}

TEST(ScreenFitTest, TheLowestRowThatShowsNothingGoes) {
  struct Case {
    const char* what;
    std::function<void(VideoMemory&, TextCursor&)> arrange;
    int leftOut;
  };
  const Case cases[] = {
      {"blank rows 4-5 and 19-22, as on the editor's screen", [](VideoMemory&, TextCursor&) {}, 22},
      {"a character in a blank row", [](VideoMemory& v, TextCursor&) { Put(v, 22, 80, '.', 0x07); },
       21},
      {"a blank on another background",
       [](VideoMemory& v, TextCursor&) { Put(v, 22, 1, ' ', 0x17); }, 21},
      {"every blank on one other background",
       [](VideoMemory& v, TextCursor&) {
         for (int column = 1; column <= kScreenColumns; ++column) Put(v, 22, column, ' ', 0x17);
       },
       22},
      {"NUL, 255, and a character in its background colour",
       [](VideoMemory& v, TextCursor&) {
         Put(v, 22, 1, 0x00, 0x07);
         Put(v, 22, 2, 0xFF, 0x07);
         Put(v, 22, 3, 0xDB, 0x00);
       },
       22},
      {"dark grey on black shows", [](VideoMemory& v, TextCursor&) { Put(v, 22, 3, 0xDB, 0x08); },
       21},
      {"the visible cursor's row stays",
       [](VideoMemory&, TextCursor& c) {
         c.visible = true;
         c.row = 22;
       },
       21},
      {"a hidden cursor does not count", [](VideoMemory&, TextCursor& c) { c.row = 22; }, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VideoMemory video = ScreenWithBlankRows({4, 5, 19, 20, 21, 22});
    TextCursor cursor;
    c.arrange(video, cursor);
    EXPECT_EQ(LeftOutRow(video, cursor, 24), c.leftOut);
    EXPECT_EQ(LeftOutRow(video, cursor, 25), 0);
    EXPECT_EQ(LeftOutRow(video, cursor, 60), 0);
  }
  EXPECT_EQ(LeftOutRow(VideoMemory(), TextCursor(), 24), 25);  // nothing moves
  EXPECT_EQ(LeftOutRow(ScreenWithBlankRows({3}), TextCursor(), 24), 3);
  EXPECT_EQ(LeftOutRow(ScreenWithBlankRows({}), TextCursor(), 24), 22);  // none is blank
}

TEST(ScreenFitTest, RowsBelowTheOneLeftOutMoveUpAndTheCursorWithThem) {
  for (int leftOut : {0, 1, 22, 25}) {
    SCOPED_TRACE(leftOut);
    std::vector<int> shown, expected;
    for (int line = 1; line <= (leftOut != 0 ? 24 : 25); ++line) {
      shown.push_back(ScreenRowOfLine(line, leftOut));
      EXPECT_EQ(TerminalLine(shown.back(), leftOut), line);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      if (row != leftOut) expected.push_back(row);
    }
    EXPECT_EQ(shown, expected);  // every other row once, in order
  }
}

}  // namespace
