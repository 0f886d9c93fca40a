#include "editor/window.h"

#include <gtest/gtest.h>

#include "tests/support/headless_pc.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    // A recognisable background: every cell 'x' in attribute 0x17.
    for (uint16_t& cell : h.pc.video.cells) cell = MakeCell('x', 0x17);
  }
  WindowRequest Request(int top, int left, int bottom, int right) {
    WindowRequest r;
    r.top = top, r.left = left, r.bottom = bottom, r.right = right;
    r.style = FrameStyle::kDouble;
    r.foreground = 14;
    r.background = 1;
    return r;
  }
  HeadlessPc h;
};

TEST_F(WindowTest, GrowsFromTheCentreInTheExampleSteps) {
  h.display.keepFrames = true;
  WindowRequest r = Request(7, 28, 12, 50);
  r.grow = true;
  DrawWindow(h.pc, r);
  struct Frame {
    int top, left, bottom, right;
  };
  const Frame expected[] = {{9, 36, 10, 42}, {8, 33, 11, 45}, {7, 30, 12, 48}, {7, 28, 12, 50}};
  ASSERT_EQ(h.display.frames.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Frame& f = expected[i];
    const std::string top = RowText(h.display.frames[i], f.top - 1);
    const std::string bottom = RowText(h.display.frames[i], f.bottom + 1);
    EXPECT_EQ(top.substr(f.left - 2, f.right - f.left + 3),
              "\xC9" + std::string(f.right - f.left + 1, '\xCD') + "\xBB");
    EXPECT_EQ(bottom.substr(f.left - 2, f.right - f.left + 3),
              "\xC8" + std::string(f.right - f.left + 1, '\xCD') + "\xBC");
  }
  // Each frame overwrites the smaller one before it: the final frame's
  // interior is blank.
  EXPECT_EQ(Cells(h.pc, 9, 28, 50), std::string(23, ' '));
  EXPECT_FALSE(r.grow);
}

TEST_F(WindowTest, StylesAndTheirCharacters) {
  struct Case {
    FrameStyle style;
    const char* corners;  // top-left, horizontal, top-right, vertical, bottom-left, bottom-right
  };
  const Case cases[] = {
      {FrameStyle::kBlank, "      "},
      {FrameStyle::kSingle, "\xDA\xC4\xBF\xB3\xC0\xD9"},
      {FrameStyle::kDouble, "\xC9\xCD\xBB\xBA\xC8\xBC"},
      {FrameStyle::kDoubleSides, "\xD6\xC4\xB7\xBA\xD3\xBD"},
      {FrameStyle::kDoubleEnds, "\xD5\xCD\xB8\xB3\xD4\xBE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    WindowRequest r = Request(5, 10, 6, 20);
    r.style = c.style;
    DrawWindow(h.pc, r);
    const std::string chars = c.corners;
    EXPECT_EQ(h.pc.video.Char(4, 9), static_cast<uint8_t>(chars[0]));
    EXPECT_EQ(h.pc.video.Char(4, 10), static_cast<uint8_t>(chars[1]));
    EXPECT_EQ(h.pc.video.Char(4, 21), static_cast<uint8_t>(chars[2]));
    EXPECT_EQ(h.pc.video.Char(5, 9), static_cast<uint8_t>(chars[3]));
    EXPECT_EQ(h.pc.video.Char(7, 9), static_cast<uint8_t>(chars[4]));
    EXPECT_EQ(h.pc.video.Char(7, 21), static_cast<uint8_t>(chars[5]));
    EXPECT_EQ(Cells(h.pc, 5, 10, 20), std::string(11, ' '));  // interior blanked
    EXPECT_EQ(h.pc.video.Attr(5, 15), 0x1E);
  }
}

TEST_F(WindowTest, TitleIsShownOnlyWhenItFits) {
  // Interior width 11: a title of w - 3 = 8 fits, 9 does not.
  WindowRequest r = Request(5, 10, 6, 20);
  r.title = "12345678";
  r.titleColor = 12;
  DrawWindow(h.pc, r);
  EXPECT_EQ(Cells(h.pc, 4, 9, 21), "\xC9[12345678]\xCD\xBB");
  EXPECT_EQ(h.pc.video.Attr(4, 11), 0x1C);  // the title in its colour
  EXPECT_EQ(h.pc.video.Attr(4, 10), 0x1E);  // the brackets in the frame colour
  EXPECT_TRUE(r.title.empty());

  r.title = "123456789";
  DrawWindow(h.pc, r);
  EXPECT_EQ(Cells(h.pc, 4, 9, 21), "\xC9" + std::string(11, '\xCD') + "\xBB");

  r.title = "abc";
  r.titleColor = kTitleInFrameColor;
  DrawWindow(h.pc, r);
  EXPECT_EQ(h.pc.video.Attr(4, 11), 0x1E);
}

TEST_F(WindowTest, ShadowsAndOneShotRequests) {
  WindowRequest r = Request(5, 10, 6, 20);
  r.shadow = Shadow::kDarkGrey;
  DrawWindow(h.pc, r);
  // Two columns left of the frame, one row lower; characters stay, colours go grey.
  EXPECT_EQ(h.pc.video.Cell(5, 7), MakeCell('x', 8));
  EXPECT_EQ(h.pc.video.Cell(7, 8), MakeCell('x', 8));
  EXPECT_EQ(h.pc.video.Cell(8, 19), MakeCell('x', 8));
  EXPECT_EQ(h.pc.video.Cell(8, 20), MakeCell('x', 0x17));
  EXPECT_EQ(h.pc.video.Cell(4, 7), MakeCell('x', 0x17));
  EXPECT_EQ(r.shadow, Shadow::kNone);

  WindowRequest solid = Request(12, 10, 13, 20);
  solid.shadow = Shadow::kShade;
  solid.shadeAttribute = 0x70;
  DrawWindow(h.pc, solid);
  EXPECT_EQ(h.pc.video.Cell(12, 7), MakeCell(0xB0, 0x70));
  EXPECT_EQ(h.pc.video.Cell(15, 19), MakeCell(0xB0, 0x70));

  // The same variables again: no growth, no shadow, no title.
  for (uint16_t& cell : h.pc.video.cells) cell = MakeCell('x', 0x17);
  h.display.keepFrames = true;
  DrawWindow(h.pc, solid);
  EXPECT_EQ(h.pc.video.Cell(12, 7), MakeCell('x', 0x17));
  EXPECT_TRUE(h.display.frames.empty());
}

TEST_F(WindowTest, OpenAndCloseRestoreTheScreenExactly) {
  h.pc.video.cells[5 * 80 + 30] = MakeCell('Q', 0x4F);
  const std::vector<uint16_t> before = h.pc.video.cells;
  WindowRequest r = Request(7, 28, 12, 50);
  r.grow = true;
  r.shadow = Shadow::kDarkGrey;
  r.title = " T ";
  OpenWindow window = OpenFramedWindow(h.pc, r);
  EXPECT_NE(h.pc.video.cells, before);
  CloseFramedWindow(h.pc, window);
  EXPECT_EQ(h.pc.video.cells, before);
}

}  // namespace
