#include <gtest/gtest.h>

#include <algorithm>

#include "config/config_fields.h"
#include "editor/bulletin_picture.h"
#include "editor/format_colors_menus.h"
#include "editor/startup.h"
#include "tests/support/headless_pc.h"

namespace {

class FormatColorsTest : public ::testing::Test {
 protected:
  FormatColorsTest() : state(MakeEditorState()) { StartEditor(h.pc, state); }

  // Runs the Format menu with `keys`, stopping with the menu still open.
  void FormatKeys(std::initializer_list<BiosKey> keys) {
    h.display.keepFrames = true;
    h.display.frames.clear();
    h.Keys(keys);
    RunFormatMenu(h.pc, state);
    h.pc.inputClosed = false;
  }

  HeadlessPc h;
  EditorState state;
};

// A Pc holding the last frame shown: the menu as it was before Esc.
Pc LastFrameOf(const HeadlessPc& h) {
  Pc shown = h.pc;
  std::copy(h.display.frames.back().begin(), h.display.frames.back().end(),
            shown.video.cells.begin());
  return shown;
}

TEST_F(FormatColorsTest, FormatMarkerAppearsFromTheSecondOpening) {
  FormatKeys({});  // opened and left at once (the script ends with Esc)
  Pc shown = LastFrameOf(h);
  // First opening: no marker, highlight on "Standard Format".
  EXPECT_EQ(shown.video.Attr(7, 31), 0x4F);
  EXPECT_NE(shown.video.Char(10, 29), 0xFE);
  EXPECT_EQ(state.ui.formatMenuVisited, 7);

  FormatKeys({});
  shown = LastFrameOf(h);
  EXPECT_EQ(shown.video.Char(10, 29), 0xFE);  // the default "4": Alternating
  EXPECT_EQ(shown.video.Attr(10, 29), 0x1C);
  EXPECT_EQ(shown.video.Attr(10, 31), 0x4F);
  EXPECT_EQ(shown.video.Attr(10, 41), 0x4F);  // "Alternating" ends at column 41
  EXPECT_EQ(shown.video.Attr(10, 42), 0x1E);  // past the label: the window colour
}

TEST_F(FormatColorsTest, EnterSetsTheLayoutAndMovesTheMarker) {
  // Up from the first row wraps to the last: Controlled Random.
  FormatKeys({keys::kUp, keys::kEnter});
  EXPECT_EQ(state.settings.record.Field(kLayoutMode), "6");
  EXPECT_EQ(state.ui.formatMenuVisited, 12);
  FormatKeys({keys::kDown, keys::kDown, keys::kEnter, keys::kDown, keys::kDown, keys::kDown});
  // From row 12 down twice to row 8 (Checkered), chosen; then on to row 11.
  EXPECT_EQ(state.settings.record.Field(kLayoutMode), "2");
  EXPECT_EQ(state.ui.formatMenuVisited, 11);
  EXPECT_EQ(state.ui.retrace, Retrace::kSkip);
}

TEST_F(FormatColorsTest, LeavingRestoresTheScreen) {
  const std::vector<uint16_t> before = h.pc.video.cells;
  FormatKeys(
      {keys::kDown, keys::kLeft, keys::kRight, {'x', 45}, {13, 50}});  // Ctrl+M chooses nothing
  EXPECT_EQ(h.pc.video.cells, before);
  EXPECT_EQ(state.settings.record.Field(kLayoutMode), "4");
}

// The attribute every cell of an item's regions holds.
void ExpectItemPainted(const Pc& pc, ColorItemId item, uint8_t attribute) {
  for (const Rect& r : ColorItemRegions(item)) {
    for (int row = r.top; row <= r.bottom; ++row) {
      for (int column = r.left; column <= r.right; ++column) {
        ASSERT_EQ(pc.video.Attr(row, column), attribute) << row << "," << column;
      }
    }
  }
}

TEST_F(FormatColorsTest, ChoosersPaintTheirRegionsAndStoreTheColors) {
  struct Case {
    int menuRow;  // 0-4 below "Text, Odd Rows"
    std::vector<BiosKey> keys;
    ColorItemId item;
    int foregroundLine, backgroundLine;
    const char* foreground;
    const char* background;
    uint8_t attribute;
  };
  const Case cases[] = {
      // Up from 7 twice is 5; Right from 0 is 1.
      {0,
       {keys::kUp, keys::kUp, keys::kRight, keys::kEsc},
       kOddRowsItem,
       kOddRowFg,
       kOddRowBg,
       "5",
       "1",
       0x15},
      // Down from 7 nine times wraps through 15 to 0; Left from 0 is 7.
      {1,
       {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
        keys::kDown, keys::kDown, keys::kLeft, keys::kEnter},
       kEvenRowsItem,
       kEvenRowFg,
       kEvenRowBg,
       "0",
       "7",
       0x70},
      // Esc at once repaints light grey on black and stores it.
      {2, {keys::kEsc}, kTitleItem, kTitleFg, kTitleBg, "7", "0", 0x07},
      {3, {keys::kLeft, {13, 50}}, kBorderItem, kBorderFg, kBorderBg, "7", "7", 0x77},
      // The mat has no foreground: every arrow moves its background.
      {4,
       {keys::kDown, keys::kRight, keys::kUp, keys::kRight, keys::kLeft, keys::kLeft, keys::kLeft,
        keys::kEsc},
       kMatItem,
       0,
       kMatBg,
       nullptr,
       "7",
       0x70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuRow);
    for (int k = 0; k < c.menuRow; ++k) h.Keys({keys::kDown});
    h.Keys({keys::kEnter});
    for (const BiosKey& key : c.keys) h.keys.steps.push_back({key, 0});
    RunColorsMenu(h.pc, state);
    EXPECT_TRUE(h.keys.steps.empty());
    ExpectItemPainted(h.pc, c.item, c.attribute);
    if (c.foreground != nullptr) {
      EXPECT_EQ(state.settings.record.Field(c.foregroundLine), c.foreground);
    }
    EXPECT_EQ(state.settings.record.Field(c.backgroundLine), c.background);
  }
  // The mat never reaches column 80; the characters stay as they were.
  for (int row = 6; row <= 20; ++row) EXPECT_NE(h.pc.video.Attr(row, 80), 0x70) << row;
  EXPECT_EQ(Cells(h.pc, 10, 8, 34), "\xFE\xDD Test Pattern For ORVO \xDE\xFE");
  EXPECT_EQ(state.ui.retrace, Retrace::kSkip);
}

TEST(TestPatternTest, LinesFitBetweenColumnsThreeAndSeventySeven) {
  const auto& lines = TestPatternLines();
  const size_t widths[] = {73, 73, 75, 75, 75, 75, 75, 75, 75, 75, 75};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), widths[i]) << i;
  EXPECT_EQ(lines[4].substr(9, 57), "This format, TELETYPE, is currently the only format which");
  EXPECT_EQ(lines[7].substr(5, 48), "to reflect these changes. WYSIWYG configuration!");
}

}  // namespace
