// The text dialog and the menus of text settings, toggles and commands.
#include "editor/settings_menus.h"

#include <gtest/gtest.h>

#include "config/config_fields.h"
#include "editor/editor.h"
#include "editor/menu_bar.h"
#include "editor/startup.h"
#include "tests/support/headless_pc.h"

namespace {

class SettingsMenusTest : public ::testing::Test {
 protected:
  SettingsMenusTest() : state(MakeEditorState()) {
    StartEditor(h.pc, state);
    h.display.keepFrames = true;
  }
  // Runs `menu` with the keys, then the script's end leaves it; returns the
  // entry texts (columns 29-50 of each row) of the last frame shown.
  std::vector<std::string> Run(const SettingsMenu& menu, std::initializer_list<BiosKey> keys,
                               const std::string& typed = {}) {
    h.Keys(keys);
    h.Text(typed);
    return RunScripted(menu);
  }
  std::vector<std::string> RunScripted(const SettingsMenu& menu) {
    h.display.frames.clear();
    RunSettingsMenu(h.pc, state, menu);
    h.pc.inputClosed = false;
    std::vector<std::string> rows;
    for (size_t k = 0; k < menu.entries.size(); ++k) {
      std::string row = RowText(h.display.frames.back(), 7 + static_cast<int>(k)).substr(28, 22);
      rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
  }
  HeadlessPc h;
  EditorState state;
};

using Rows = std::vector<std::string>;

TEST_F(SettingsMenusTest, EntriesAfterStartUp) {
  EXPECT_EQ(Run(PathsMenu(), {}),
            (Rows{"  Output Drive & Path", "  Input Drive & Path", "  Masthead Drv & Path"}));
  EXPECT_EQ(Run(FileNamesMenu(), {}),
            (Rows{"  ANSI Output File", "  ASCII Output File", "  Extension Used", "  ANSI Header",
                  "  ASCII Header"}));
  EXPECT_EQ(Run(PageStopMenu(), {}),
            (Rows{"  Page Stop on/OFF", "  Screen Clear on/OFF", "  Enter PgStop Codes"}));
  EXPECT_EQ(Run(PageBreakMenu(), {}),
            (Rows{"  Page Break on/OFF", "  Page Length", "  Page Break Code"}));
  EXPECT_EQ(Run(OtherMenu(), {}),
            (Rows{"  Number of Bulletins", "  Config File Name", "  Test Paths Given",
                  "  Save and Continue", "  Exit Configuration"}));
  // The marks are light red, the names bright white on blue.
  const std::vector<uint16_t>& shown = h.display.frames.back();
  EXPECT_EQ(shown[6 * 80 + 28] >> 8, 0x1C);
  EXPECT_EQ(shown[7 * 80 + 31] >> 8, 0x1F);
}

TEST_F(SettingsMenusTest, EnteredValuesMarkTheirEntries) {
  Rows rows = Run(PathsMenu(), {keys::kDown, keys::kEnter}, "C:\\NEWS\r");
  EXPECT_EQ(rows[1], "\xFB Input Drive & Path");
  EXPECT_EQ(state.settings.record.Field(kInputPath), "C:\\NEWS");

  // Esc in the dialog leaves value and mark; an empty text removes the mark.
  rows = Run(PathsMenu(), {keys::kDown, keys::kEnter, {'x', 45}, keys::kEsc});
  EXPECT_EQ(rows[1], "\xFB Input Drive & Path");
  EXPECT_EQ(state.settings.record.Field(kInputPath), "C:\\NEWS");
  rows = Run(PathsMenu(),
             {keys::kDown, keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}, keys::kEnter});
  EXPECT_EQ(rows[1], "  Input Drive & Path");

  // The extension takes three characters, in the case typed.
  rows = Run(FileNamesMenu(), {keys::kDown, keys::kDown, keys::kEnter}, "TxTs\r");
  EXPECT_EQ(state.settings.record.Field(kInputExtension), "TxT");
  EXPECT_EQ(rows[2], "\xFB Extension Used");
  rows = Run(FileNamesMenu(), {keys::kUp, keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}},
             "TOP.ASC\r");
  EXPECT_EQ(state.settings.asciiMastheadName, "TOP.ASC");
  EXPECT_EQ(rows[4], "\xFB ASCII Header");
}

TEST_F(SettingsMenusTest, TogglesAndNumbers) {
  Rows rows = Run(PageStopMenu(), {keys::kEnter, keys::kDown, keys::kEnter});
  EXPECT_EQ(rows[0], "  Page Stop ON/off");
  EXPECT_EQ(rows[1], "  Screen Clear ON/off");
  EXPECT_EQ(state.settings.record.Field(kPageStopOn), "1");
  rows = Run(PageStopMenu(), {keys::kEnter});
  EXPECT_EQ(rows[0], "  Page Stop on/OFF");
  EXPECT_EQ(state.settings.record.Field(kPageStopOn), "0");
  // A value that is neither "0" nor "1" is left alone.
  state.settings.record.Field(kPageBreakOn) = "7";
  Run(PageBreakMenu(), {keys::kEnter});
  EXPECT_EQ(state.settings.record.Field(kPageBreakOn), "7");

  // The page length: two digits only; 23 shows no mark, anything else does.
  rows = Run(PageBreakMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}}, "-a9 9\r");
  EXPECT_EQ(state.settings.record.Field(kPageLength), "99");
  EXPECT_EQ(rows[1], "\xFB Page Length");
  rows = Run(PageBreakMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}}, "23\r");
  EXPECT_EQ(rows[1], "  Page Length");

  // The page stop code: marked unless "0", an empty one too.
  rows = Run(PageStopMenu(), {keys::kUp, keys::kEnter, {8, scan::kBackspace}, keys::kEnter});
  EXPECT_EQ(state.settings.record.Field(kPageStopCode), "");
  EXPECT_EQ(rows[2], "\xFB Enter PgStop Codes");
  rows = Run(PageStopMenu(), {keys::kUp, keys::kEnter, {0xE9, 0}}, "^27[2J\r");
  EXPECT_EQ(state.settings.record.Field(kPageStopCode), "\xE9^27[2J");

  rows = Run(OtherMenu(), {keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}}, "5\r");
  EXPECT_EQ(state.settings.record.Field(kBulletinCount), "5");
  EXPECT_EQ(rows[0], "\xFE Number of Bulletins");
  rows = Run(OtherMenu(), {keys::kEnter, {0, scan::kHome}}, "10\r");
  EXPECT_EQ(rows[0], "  Number of Bulletins");
  rows = Run(OtherMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}}, "c\r");
  EXPECT_EQ(state.settings.configFileName, "c:\\ORVO\\ORVO.CFG");
  EXPECT_EQ(rows[1], "\xFE Config File Name");
}

TEST_F(SettingsMenusTest, DialogLeavesTheScreenAsItWas) {
  // Longer than a path field holds (255 characters).
  state.settings.record.Field(kOutputPath) = std::string(300, 'p');
  h.Keys({keys::kEnter});
  h.display.frames.clear();
  // Esc keeps the long value; the field showed its end, the cursor after it.
  h.Keys({keys::kEsc});
  RunScripted(PathsMenu());
  EXPECT_EQ(state.settings.record.Field(kOutputPath), std::string(300, 'p'));
  bool shownEnd = false;
  for (const auto& frame : h.display.frames) {
    shownEnd |= RowText(frame, 9).substr(32, 31) == std::string(31, 'p');
  }
  EXPECT_TRUE(shownEnd);

  // Enter stores what the field holds: all of it, as it was not cut.
  const std::vector<uint16_t> before = h.pc.video.cells;
  Run(PathsMenu(), {keys::kEnter, keys::kEnter});
  EXPECT_EQ(state.settings.record.Field(kOutputPath), std::string(300, 'p'));
  EXPECT_EQ(h.pc.video.cells, before);
}

TEST_F(SettingsMenusTest, TheCountMustKeepAtLeastOneItem) {
  // Each refused text rings and the edit goes on; Esc then keeps the value.
  for (const char* refused : {"", "0", "00000", "40000"}) {
    SCOPED_TRACE(refused);
    state.settings.record.Field(kBulletinCount) = "10";
    const int bells = h.display.bells;
    Run(OtherMenu(), {keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}},
        std::string(refused) + "\r\x1b");
    EXPECT_EQ(state.settings.record.Field(kBulletinCount), "10");
    EXPECT_EQ(h.display.bells, bells + 1);
  }
  Run(OtherMenu(), {keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}}, "32767\r");
  EXPECT_EQ(state.settings.record.Field(kBulletinCount), "32767");
  // A count as a hand-edited file may hold it is read as orvo reads it.
  state.settings.record.Field(kBulletinCount) = " 5";
  Run(OtherMenu(), {keys::kEnter}, "\r");
  EXPECT_EQ(state.settings.record.Field(kBulletinCount), " 5");
}

// A page length of 0 (no page breaks) is refused as typed, kept as loaded.
TEST_F(SettingsMenusTest, ThePageLengthMustBeAtLeastOne) {
  for (const char* refused : {"", "0", "00"}) {
    SCOPED_TRACE(refused);
    state.settings.record.Field(kPageLength) = "23";
    const int bells = h.display.bells;
    Run(PageBreakMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}},
        std::string(refused) + "\r\x1b");
    EXPECT_EQ(state.settings.record.Field(kPageLength), "23");
    EXPECT_EQ(h.display.bells, bells + 1);
  }
  Run(PageBreakMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}, {0, scan::kCtrlEnd}}, "1\r");
  EXPECT_EQ(state.settings.record.Field(kPageLength), "1");
  for (const char* loaded : {"0", "-5"}) {
    state.settings.record.Field(kPageLength) = loaded;
    const int bells = h.display.bells;
    Run(PageBreakMenu(), {keys::kDown, keys::kEnter}, "\r");
    EXPECT_EQ(state.settings.record.Field(kPageLength), loaded);
    EXPECT_EQ(h.display.bells, bells);
  }
}

TEST_F(SettingsMenusTest, InsertModeCarriesFromFieldToField) {
  state.settings.record.Field(kAnsiOutputName) = "NEWS.ANS";
  Run(FileNamesMenu(), {keys::kEnter, {0, scan::kHome}, {0, scan::kInsert}}, "X\r");
  EXPECT_EQ(state.settings.record.Field(kAnsiOutputName), "XNEWS.ANS");
  state.settings.record.Field(kAsciiOutputName) = "NEWS.ASC";
  Run(FileNamesMenu(), {keys::kDown, keys::kEnter, {0, scan::kHome}}, "Y\r");
  EXPECT_EQ(state.settings.record.Field(kAsciiOutputName), "YNEWS.ASC");
}

TEST_F(SettingsMenusTest, LeavingTheOtherMenuForgetsTheMastheadVerdicts) {
  state.pathTest.ansiMastheadNone = state.pathTest.asciiMastheadNone = state.pathTest.validated =
      true;
  Run(OtherMenu(), {});
  EXPECT_FALSE(state.pathTest.ansiMastheadNone);
  EXPECT_FALSE(state.pathTest.asciiMastheadNone);
  EXPECT_TRUE(state.pathTest.validated);
}

TEST(EditorRunTest, ExitConfigurationEndsWithTheClosingScreen) {
  HeadlessPc h;
  EditorState state = MakeEditorState();
  // To the Other menu (Left from Format), down to Exit Configuration.
  h.Keys({keys::kLeft, keys::kEnter, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
          keys::kEnter});
  EditorOutcome outcome = RunEditor(h.pc, state);
  EXPECT_TRUE(state.ui.exitRequested);
  EXPECT_TRUE(h.keys.steps.empty());
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(RowText(h.pc, 1).substr(0, 15), "Successful run.");
  EXPECT_EQ(RowText(h.pc, 3).substr(0, 18), "ORVOCFG Terminated");
  EXPECT_EQ(outcome.closingLines.back(), "Thank you for using ORVO!");
}

// A changed path or name needs a new path test; a value confirmed unchanged,
// an edit left by Esc and a setting the test does not read keep the verdict.
TEST_F(SettingsMenusTest, AChangedPathOrNameUnvalidatesTheTest) {
  struct Case {
    const char* what;
    const SettingsMenu& menu;
    std::vector<BiosKey> keys;
    std::string typed;
    bool validated;
  };
  const Case cases[] = {
      {"output path changed", PathsMenu(), {keys::kEnter}, "X\r", false},
      {"output path confirmed unchanged", PathsMenu(), {keys::kEnter, keys::kEnter}, "", true},
      {"output path typed, then Esc", PathsMenu(), {keys::kEnter, {'X', 45}, keys::kEsc}, "", true},
      {"masthead path changed", PathsMenu(), {keys::kUp, keys::kEnter}, "M\r", false},
      {"extension changed",
       FileNamesMenu(),
       {keys::kDown, keys::kDown, keys::kEnter},
       "TXT\r",
       false},
      {"ASCII header changed", FileNamesMenu(), {keys::kUp, keys::kEnter}, "TOP.ASC\r", false},
      {"Config File Name changed", OtherMenu(), {keys::kDown, keys::kEnter}, "X\r", false},
      {"Number of Bulletins changed", OtherMenu(), {keys::kEnter}, "5\r", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state = MakeEditorState();
    state.pathTest.validated = true;
    h.Keys(std::initializer_list<BiosKey>{});
    for (const BiosKey& key : c.keys) h.Keys({key});
    h.Text(c.typed);
    RunScripted(c.menu);
    EXPECT_EQ(state.pathTest.validated, c.validated);
  }
}

// F1 shows the keys of the place it is pressed in; any key closes the list
// and the place shows again as it was.
TEST_F(SettingsMenusTest, F1ListsTheKeysOfEachPlace) {
  const BiosKey f1{0, scan::kF1}, closing{'x', 45};
  struct Case {
    const char* what;
    std::vector<BiosKey> keys;  // to the place
    std::string title;          // shown while the place is
    std::string line;           // a line of its list
  };
  const Case cases[] = {
      {"the menu bar", {}, "\xB3 Format \xB3", "leave ORVO-Config"},
      {"a pull-down menu",
       {keys::kRight, keys::kRight, keys::kEnter},
       "[ Path Names ]",
       "close the menu"},
      {"a text dialog",
       {keys::kRight, keys::kRight, keys::kEnter, keys::kEnter},
       "[ Enter Path for Output ]",
       "keep the old value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last frame that shows the place, with or without the list opened.
    auto placeShown = [&](bool help, bool* listed) {
      HeadlessPc run;
      EditorState s = MakeEditorState();
      StartEditor(run.pc, s);
      run.display.keepFrames = true;
      run.display.frames.clear();
      for (const BiosKey& key : c.keys) run.Keys({key});
      if (help) run.Keys({f1, closing});
      RunMenuBar(run.pc, s);
      std::vector<uint16_t> last;
      *listed = false;
      for (const auto& frame : run.display.frames) {
        std::string all;
        for (int row = 1; row <= 25; ++row) all += RowText(frame, row);
        if (all.find(c.line) != std::string::npos) *listed = true;
        if (all.find(c.title) != std::string::npos) last = frame;
      }
      return last;
    };
    bool listed = false, listedWithout = false;
    const std::vector<uint16_t> withHelp = placeShown(true, &listed);
    const std::vector<uint16_t> without = placeShown(false, &listedWithout);
    EXPECT_TRUE(listed);
    EXPECT_FALSE(listedWithout);
    EXPECT_FALSE(without.empty());
    EXPECT_EQ(withHelp, without);
  }
}

}  // namespace
