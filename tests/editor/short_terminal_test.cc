// The editor on a terminal of 24 rows: in every frame of a session the row
// left out shows nothing and the cursor stays.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/config_fields.h"
#include "editor/editor.h"
#include "editor/key_help.h"
#include "terminal/screen_fit.h"
#include "tests/support/headless_pc.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks each frame as a 24-row terminal would show it.
class ShortTerminal : public Display {
 public:
  void Present(const VideoMemory& video, const TextCursor& cursor) override {
    ++frames;
    const int leftOut = LeftOutRow(video, cursor, kFewestTerminalRows);
    leftOutRows.insert(leftOut);
    const bool lost = !RowShowsNothing(video, leftOut) || (cursor.visible && cursor.row == leftOut);
    if (lost && firstLoss.empty()) {
      firstLoss = "frame " + std::to_string(frames) + " loses row " + std::to_string(leftOut) +
                  ": " + RowText(video.cells, leftOut);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowText(video.cells, row).find("[ Not saved ]") != std::string::npos) noticeTop = row;
    }
    last = video;
  }
  void Invalidate() override {}
  void Bell() override {}

  int frames = 0;
  std::set<int> leftOutRows;
  std::string firstLoss;
  int noticeTop = 0;
  VideoMemory last;
};

// Start-up, the help lists, a menu, a text field with its cursor, a save
// whose notice (a long name that cannot be written) reaches down to the
// banner, the question on leaving and the closing screen.
TEST(ShortTerminalTest, EveryFrameOfASessionLosesNothing) {
  TempDir dir;
  HeadlessPc h;
  ShortTerminal terminal;
  h.pc.display = &terminal;
  DosMapDrive(h.dos, 'D', dir.path());
  EditorState state = MakeEditorState();
  state.pathTest.validated = true;
  state.settings.configFileName = "D:\\" + std::string(200, 'M') + "\\ORVO.CFG";
  const BiosKey anyKey = keys::kDown;
  h.Keys({kHelpKey,     anyKey,                                  // the bar's keys
          keys::kEnter, kHelpKey,     anyKey,       keys::kEsc,  // Format
          keys::kRight, keys::kRight, keys::kEnter,              // Paths
          keys::kEnter, kHelpKey,     anyKey,       keys::kEsc,
          keys::kEsc,                                              // Output Drive & Path
          keys::kLeft,  keys::kLeft,  keys::kLeft,  keys::kEnter,  // Other
          keys::kDown,  keys::kDown,  keys::kDown,  keys::kEnter,  // Save and Continue
          keys::kEnter, keys::kDown,  keys::kEnter, BiosKey{'n', 49}});
  const EditorOutcome outcome = RunEditor(h.pc, state);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(terminal.firstLoss, "");
  EXPECT_EQ(terminal.noticeTop, 11);  // the notice was shown
  // Row 22 as a rule; another while the notice covers it.
  EXPECT_TRUE(terminal.leftOutRows.contains(22));
  EXPECT_TRUE(terminal.leftOutRows.contains(5)) << ::testing::PrintToString(terminal.leftOutRows);
  EXPECT_NE(RowText(terminal.last.cells, 4).find("Thank you for using ORVO!"), std::string::npos);
}

}  // namespace
