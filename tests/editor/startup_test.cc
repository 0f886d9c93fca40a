// The editor's start on each kind of adapter, the banner, and the menu bar.
#include "editor/startup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/bulletin_picture.h"
#include "editor/editor.h"
#include "editor/menu_bar.h"
#include "tests/support/headless_pc.h"

namespace {

bool AnyFrameShows(const RecordingDisplay& display, int row, const std::string& text) {
  return std::any_of(display.frames.begin(), display.frames.end(), [&](const auto& frame) {
    return RowText(frame, row).find(text) != std::string::npos;
  });
}

TEST(StartupTest, AdapterDetection) {
  struct Case {
    Adapter adapter;
    const char* message;  // on row 13 before the banner drops
  };
  const Case cases[] = {
      {Adapter::kVga, "VGA graphics adapter detected."},
      {Adapter::kEga, "EGA graphics adapter detected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    HeadlessPc h;
    h.pc.video.adapter = c.adapter;
    h.display.keepFrames = true;
    EditorState state = MakeEditorState();
    ASSERT_TRUE(StartEditor(h.pc, state));
    EXPECT_EQ(state.ui.retrace, Retrace::kWait);
    EXPECT_TRUE(AnyFrameShows(h.display, 13, c.message));
    // The drop wiped the message.
    EXPECT_EQ(RowText(h.pc, 13).find(c.message), std::string::npos);
  }
}

TEST(StartupTest, MonochromeDisplayIsRefused) {
  HeadlessPc h;
  h.pc.video.adapter = Adapter::kMonochrome;
  EditorState state = MakeEditorState();
  EditorOutcome outcome = RunEditor(h.pc, state);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(RowText(h.pc, 6).substr(0, 48), "Sorry, but ORVO-Config requires a color display.");
  // The banner lines stay unpainted and nothing of the colour screen appears.
  EXPECT_EQ(RowText(h.pc, 3), std::string(BannerLine(1)) + std::string(4, ' '));
  EXPECT_EQ(RowAttributes(h.pc, 3), std::string(80, '\x07'));
}

TEST(StartupTest, BannerIsPaintedAndDroppedToTheBottom) {
  HeadlessPc h;
  EditorState state = MakeEditorState();
  const int64_t start = h.clock.MonotonicMicros();
  ASSERT_TRUE(StartEditor(h.pc, state));
  // Two waits of about a second each, then the drop.
  EXPECT_GE(h.clock.MonotonicMicros() - start, 1900000);

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Cells(h.pc, 23 + i, 4, 76), std::string(BannerLine(i)).substr(3)) << i;
  }
  EXPECT_EQ(Cells(h.pc, 24, 6, 23), " ORVO-Config v1.0 ");
  struct Paint {
    int row, column;
    uint8_t attribute;
  };
  const Paint paints[] = {{23, 4, 0x1E},  {23, 76, 0x1E}, {25, 40, 0x1E}, {24, 4, 0x1E},
                          {24, 5, 0x1E},  {24, 6, 0x4F},  {24, 23, 0x4F}, {24, 24, 0x1E},
                          {24, 27, 0x4F}, {24, 47, 0x4F}, {24, 50, 0x1E}, {24, 51, 0x4F},
                          {24, 60, 0x4F}, {24, 61, 0xC1}, {24, 62, 0xC1}, {24, 63, 0x4F},
                          {24, 74, 0x4F}, {24, 75, 0x1E}, {24, 76, 0x1E}, {24, 77, 0x07}};
  for (const Paint& p : paints) {
    EXPECT_EQ(h.pc.video.Attr(p.row, p.column), p.attribute) << p.row << "," << p.column;
  }
  // Rows the banner left are blank in bright white on black, around the
  // bar (rows 1-3) and the test pattern (rows 8-18).
  for (int row : {4, 5, 6, 7, 19, 20, 21, 22}) {
    EXPECT_EQ(RowText(h.pc, row), std::string(80, ' ')) << row;
    EXPECT_EQ(RowAttributes(h.pc, row), std::string(80, '\x0F')) << row;
  }
  EXPECT_EQ(Cells(h.pc, 2, 4, 76),
            "\xB3 Format \xB3 Colors \xB3 Paths \xB3 File Names \xB3 Page Stop \xB3 Page Break "
            "\xB3 Other \xB3");
  EXPECT_EQ(Cells(h.pc, 8, 3, 75), TestPatternLines()[0]);
  EXPECT_EQ(h.pc.video.Attr(10, 20), 0x07);
  EXPECT_FALSE(h.pc.cursor.visible);
}

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() {
    state = MakeEditorState();
    StartEditor(h.pc, state);
  }
  // Which bar entry is highlighted (0 when none or more than one).
  static int HighlightedOn(const Pc& pc) {
    int found = 0;
    for (int position = 1; position <= kBarEntries; ++position) {
      const BarEntry& entry = BarEntryAt(position);
      bool lit = pc.video.Attr(2, entry.left) == 0xCF && pc.video.Attr(2, entry.right) == 0xCF;
      if (lit) found = found == 0 ? position : -1;
    }
    return std::max(found, 0);
  }
  int Highlighted() const { return HighlightedOn(h.pc); }
  HeadlessPc h;
  EditorState state;
};

TEST_F(MenuBarTest, LeftAndRightMoveAndWrap) {
  struct Case {
    std::vector<BiosKey> keys;
    int position;
  };
  const Case cases[] = {
      {{}, 1},
      {{keys::kRight, keys::kRight}, 3},
      {{keys::kLeft}, 7},
      {{keys::kLeft, keys::kRight}, 1},
      {{keys::kLeft, keys::kLeft, keys::kLeft, keys::kRight, keys::kRight, keys::kRight,
        keys::kRight},
       2},
      // Esc, Up, Down and letters change nothing.
      {{keys::kRight, keys::kEsc, keys::kUp, keys::kDown, {'a', 30}, {'F', 33}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    HeadlessPc fresh;
    EditorState run = MakeEditorState();
    StartEditor(fresh.pc, run);
    for (const BiosKey& key : c.keys) fresh.keys.steps.push_back({key, 0});
    RunMenuBar(fresh.pc, run);
    EXPECT_EQ(run.ui.barPosition, c.position);
    EXPECT_EQ(HighlightedOn(fresh.pc), c.position);
  }
}

TEST_F(MenuBarTest, EnterOpensTheHighlightedMenuAndComesBack) {
  RunMenuBar(h.pc, state);  // no keys: just the highlight on entry 1
  const std::vector<uint16_t> before = h.pc.video.cells;
  h.pc.inputClosed = false;
  h.display.keepFrames = true;
  h.Keys({keys::kRight, keys::kLeft, keys::kEnter, keys::kEsc});
  RunMenuBar(h.pc, state);
  EXPECT_TRUE(AnyFrameShows(h.display, 6, "\xC9[ Format Options ]\xCD"));
  EXPECT_EQ(h.pc.video.cells, before);
  EXPECT_EQ(Highlighted(), 1);
}

TEST(EditorRunTest, ClosingWhenExitIsRequested) {
  HeadlessPc h;
  EditorState state = MakeEditorState();
  state.ui.exitRequested = true;  // as the Other menu's Exit Configuration leaves it
  EditorOutcome outcome = RunEditor(h.pc, state);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(RowText(h.pc, 1).substr(0, 15), "Successful run.");
  EXPECT_EQ(RowText(h.pc, 3).substr(0, 18), "ORVOCFG Terminated");
  EXPECT_EQ(RowText(h.pc, 4).substr(0, 25), "Thank you for using ORVO!");
  EXPECT_EQ(RowText(h.pc, 10), std::string(80, ' '));
  EXPECT_EQ(RowAttributes(h.pc, 10), std::string(80, '\x07'));
}

}  // namespace
