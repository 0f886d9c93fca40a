// The path test and saving, on a headless PC whose drive D: is a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "config/config_fields.h"
#include "editor/editor.h"
#include "editor/menu_bar.h"
#include "editor/path_check.h"
#include "editor/save_config.h"
#include "editor/settings_menus.h"
#include "editor/startup.h"
#include "tests/support/faulty_files.h"
#include "tests/support/headless_pc.h"
#include "tests/support/lock_wait.h"
#include "tests/support/temp_dir.h"

namespace {

class PathTestSaveTest : public ::testing::Test {
 protected:
  PathTestSaveTest() : state(MakeEditorState()) {
    DosMapDrive(h.dos, 'D', dir.path());
    StartEditor(h.pc, state);
    h.display.keepFrames = true;
    h.display.frames.clear();
  }
  // A set-up whose every path and name exists.
  void GoodSetUp() {
    dir.MakeDir("out");
    dir.MakeDir("news");
    dir.Write("heads/top.ans", "A");
    dir.Write("heads/top.asc", "B");
    state.settings.record.Field(kOutputPath) = "D:\\OUT";
    state.settings.record.Field(kInputPath) = "D:\\NEWS\\";
    state.settings.mastheadPath = "D:\\HEADS";
    state.settings.ansiMastheadName = "TOP.ANS";
    state.settings.asciiMastheadName = "TOP.ASC";
    state.settings.configFileName = "D:\\ORVO.CFG";
  }
  // The messages row 13 of the test's window showed, each once, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> seen;
    for (const auto& frame : h.display.frames) {
      if ((frame[10 * 80 + 13] & 0xFF) != 0xC9) continue;  // the window is not fully open
      std::string text = RowText(frame, 13).substr(17, 48);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
    }
    return seen;
  }
  double Seconds(int64_t from) const { return (h.clock.MonotonicMicros() - from) / 1e6; }

  TempDir dir;
  HeadlessPc h;
  EditorState state;
};

using Lines = std::vector<std::string>;

// `check`, or when `unprivileged` and this is root (which may write any
// folder), `check` in a child that gives up root first.
bool RunChecked(bool unprivileged, const std::function<bool()>& check) {
  if (!unprivileged || geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return false;
  }
  if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The Config File Name as saving will take it: each name that saving could
// not write fails the test, with its reason; a long name shows its end.
TEST_F(PathTestSaveTest, ConfigFileNameIsTestedAsSavingTakesIt) {
  GoodSetUp();
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // for the unprivileged user
  dir.MakeDir("CFGDIR");
  dir.MakeDir("LOCKED");
  ASSERT_EQ(chmod(dir.Path("LOCKED").c_str(), 0555), 0);
  dir.Write("RO.CFG", "old");
  dir.SetReadOnly("RO.CFG");
  const std::string longName = "D:\\" + std::string(40, 'F') + "\\ORVO.CFG";
  dir.MakeDir(std::string(40, 'F'));
  struct Case {
    std::string name;
    std::string reason;  // empty: the test passes
    bool unprivileged = false;
  };
  const Case cases[] = {
      {"D:\\CFGDIR", ">>>> is a folder <<<<"},
      {"D:\\NOPE\\ORVO.CFG", ">>>> folder does not exist <<<<"},
      {"D:\\LOCKED\\ORVO.CFG", ">>>> folder cannot be written <<<<", true},
      {"D:\\RO.CFG", ">>>> file cannot be written <<<<"},
      {"D:\\ORVO*.CFG", ">>>> WARNING - file or path is bad <<<<"},
      {longName, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.settings.configFileName = c.name;
    EXPECT_TRUE(RunChecked(c.unprivileged, [&] {
      h.display.frames.clear();
      TestPaths(h.pc, state);
      const Lines seen = Messages();
      const auto checking = std::find_if(seen.begin(), seen.end(), [](const std::string& m) {
        return m.starts_with("Checking Config: ");
      });
      if (checking == seen.end() || checking + 2 >= seen.end()) return false;
      const std::string shown = checking->substr(17);
      const bool named = c.name.size() + 17 <= 48
                             ? shown == c.name
                             : shown == "..." + c.name.substr(c.name.size() - 28);
      if (c.reason.empty()) return named && checking[1] == "VALIDATED" && state.pathTest.validated;
      return named && checking[1] == c.reason &&
             checking[2] == "Configuration filename or path is bad." && !state.pathTest.validated;
    }));
  }
}

// Leaving with unsaved changes asks first; Y saves through the path test.
TEST_F(PathTestSaveTest, LeavingAsksToSaveChanges) {
  const BiosKey y{'y', 21}, n{'n', 49};
  struct Case {
    const char* what;
    bool changed;
    bool bar;  // Esc on the menu bar, else Exit Configuration
    std::vector<BiosKey> answer;
    std::string configName;
    bool left, saved;
  };
  const Case cases[] = {
      {"no changes: no question", false, false, {}, "D:\\ORVO.CFG", true, false},
      {"N leaves unsaved", true, false, {n}, "D:\\ORVO.CFG", true, false},
      {"Y tests, saves and leaves", true, false, {y}, "D:\\ORVO.CFG", true, true},
      {"Y with a failing test stays", true, false, {y}, "D:\\NOPE\\ORVO.CFG", false, false},
      {"Esc goes back", true, false, {keys::kEsc}, "D:\\ORVO.CFG", false, false},
      {"Esc on the bar, then N", true, true, {n}, "D:\\ORVO.CFG", true, false},
      {"Esc on the bar, then Y", true, true, {y}, "D:\\ORVO.CFG", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.Path("ORVO.CFG"));
    state = MakeEditorState();
    GoodSetUp();
    state.settings.configFileName = c.configName;
    if (!c.changed) MarkSaved(state);
    h.display.frames.clear();
    if (c.bar) {
      h.Keys({keys::kEsc});
    } else {
      h.Keys({keys::kUp, keys::kEnter});
    }
    for (const BiosKey& key : c.answer) h.Keys({key});
    const std::vector<uint16_t> before = h.pc.video.cells;
    if (c.bar) {
      RunMenuBar(h.pc, state);
    } else {
      RunSettingsMenu(h.pc, state, OtherMenu());
    }
    h.pc.inputClosed = false;
    bool asked = false;
    for (const auto& frame : h.display.frames)
      asked |= RowText(frame, 11).find("Save changes? (Y)es (N)o (Esc) back") != std::string::npos;
    EXPECT_EQ(asked, c.changed);
    EXPECT_EQ(state.ui.exitRequested, c.left);
    EXPECT_EQ(dir.Exists("ORVO.CFG"), c.saved);
    EXPECT_EQ(HasUnsavedChanges(state), c.changed && !c.saved);
    if (!c.left) {
      EXPECT_EQ(h.pc.video.cells, before);  // back where it was
    }
  }
}

TEST_F(PathTestSaveTest, EverythingMissingRightAfterStartUp) {
  const std::vector<uint16_t> before = h.pc.video.cells;
  const int64_t start = h.clock.MonotonicMicros();
  TestPaths(h.pc, state);
  EXPECT_NEAR(Seconds(start), 18 * 0.989, 0.3);
  // The masthead lines start as NONE: no file to test.
  EXPECT_EQ(Messages(),
            (Lines{"Output path:", ">>>> Bad Path <<<<", "Input path:", ">>>> Bad Path <<<<",
                   "ANSI MHead: NONE", "VALIDATED", "ASCII MHead: NONE", "VALIDATED",
                   "Checking Config: C:\\ORVO\\ORVO.CFG", ">>>> folder does not exist <<<<",
                   "Configuration filename or path is bad.", "Critical errors detected."}));
  EXPECT_EQ(h.display.bells, 3);
  EXPECT_FALSE(state.pathTest.validated);
  EXPECT_FALSE(state.pathTest.ansiMastheadNone);
  EXPECT_FALSE(state.pathTest.asciiMastheadNone);
  EXPECT_EQ(h.pc.video.cells, before);
}

TEST_F(PathTestSaveTest, AllGoodInThirteenSeconds) {
  GoodSetUp();
  const int64_t start = h.clock.MonotonicMicros();
  TestPaths(h.pc, state);
  EXPECT_NEAR(Seconds(start), 13 * 0.989, 0.3);
  EXPECT_EQ(Messages(), (Lines{"Output path: D:\\OUT", "VALIDATED", "Input path: D:\\NEWS\\",
                               "VALIDATED", "ANSI MHead: D:\\HEADS\\TOP.ANS", "VALIDATED",
                               "ASCII MHead: D:\\HEADS\\TOP.ASC", "VALIDATED",
                               "Checking Config: D:\\ORVO.CFG", "VALIDATED", "All options good."}));
  EXPECT_TRUE(state.pathTest.validated);
  EXPECT_FALSE(state.pathTest.ansiMastheadNone);
  EXPECT_EQ(h.display.bells, 0);
}

TEST_F(PathTestSaveTest, MissingMastheadsAreOnlyWarnings) {
  GoodSetUp();
  state.settings.mastheadPath = "D:\\HEADS\\";  // tested as saving joins it: no second backslash
  state.settings.asciiMastheadName = "GONE.ASC";
  TestPaths(h.pc, state);
  const Lines messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "ANSI MHead: D:\\HEADS\\TOP.ANS"),
            messages.end());
  EXPECT_EQ(messages.back(), "All options good.");
  EXPECT_TRUE(state.pathTest.validated);
  EXPECT_FALSE(state.pathTest.ansiMastheadNone);
  EXPECT_TRUE(state.pathTest.asciiMastheadNone);
}

TEST_F(PathTestSaveTest, LongNamesStayInsideTheWindow) {
  state.settings.mastheadPath = std::string(31, 'M');
  state.settings.ansiMastheadName = "ABCDEFGH.ANS";
  const std::vector<uint16_t> before = h.pc.video.cells;
  TestPaths(h.pc, state);
  EXPECT_EQ(h.pc.video.cells, before);
}

TEST_F(PathTestSaveTest, SavingNeedsAPassedTest) {
  GoodSetUp();
  const std::vector<uint16_t> before = h.pc.video.cells;
  SaveConfiguration(h.pc, state);
  EXPECT_FALSE(dir.Exists("ORVO.CFG"));
  EXPECT_EQ(state.settings.record.Field(kOutputPath), "D:\\OUT");
  bool refused = false;
  for (const auto& frame : h.display.frames)
    refused |= RowText(frame, 11).substr(34, 11) == "UNVALIDATED";
  EXPECT_TRUE(refused);
  EXPECT_EQ(h.pc.video.cells, before);
}

TEST_F(PathTestSaveTest, SaveWritesTheNormalisedLines) {
  GoodSetUp();
  state.settings.asciiMastheadName = "GONE.ASC";
  state.settings.record.Field(kPageStopCode) = "^27[2J";
  TestPaths(h.pc, state);
  ASSERT_TRUE(state.pathTest.validated);
  EXPECT_TRUE(SaveConfiguration(h.pc, state));
  const std::string saved = dir.Read("ORVO.CFG");
  EXPECT_EQ(saved,
            "4\r\nD:\\OUT\\\r\n0\r\n0\r\nD:\\NEWS\\\r\n0\r\nD:\\HEADS\\TOP.ANS\r\nNONE\r\n0\r\n\r\n"
            "0\r\n0\r\n0\r\n0\r\n23\r\n7\r\n0\r\n7\r\n0\r\n7\r\n0\r\n0\r\n0\r\n7\r\n0\r\n0\r\n"
            "0\r\n\x1b[2J\r\n10\r\n");
  // The verdict is now the value shown, so that a later save keeps it.
  EXPECT_EQ(state.settings.asciiMastheadName, "NONE");
  // A second save writes the same file.
  state.pathTest.asciiMastheadNone = false;
  SaveConfiguration(h.pc, state);
  EXPECT_EQ(dir.Read("ORVO.CFG"), saved);
}

// The notice a failed or refused save showed: its rows of text.
std::string NoticeText(const HeadlessPc& h) {
  for (auto frame = h.display.frames.rbegin(); frame != h.display.frames.rend(); ++frame) {
    if (RowText(*frame, 11).find("[ Not saved ]") == std::string::npos) continue;
    std::string text;
    for (int row = 12; row <= 20; ++row) {
      std::string line = RowText(*frame, row).substr(17, 47);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line == "Enter or Esc to go on.") return text;  // the window fully drawn
      text += (text.empty() ? "" : " ") + line;
    }
  }
  return "";
}

TEST_F(PathTestSaveTest, AFileThatCannotBeCreatedIsNamedAndEditingGoesOn) {
  GoodSetUp();
  state.pathTest.validated = true;
  state.settings.configFileName = "D:\\MISSING\\ORVO.CFG";
  // To the Other menu, Save and Continue, the notice closed, then Exit,
  // leaving without saving.
  h.Keys({keys::kLeft, keys::kEnter, keys::kDown, keys::kDown, keys::kDown, keys::kEnter,
          keys::kEnter, keys::kDown, keys::kEnter, BiosKey{'n', 49}});
  EditorOutcome outcome = RunEditor(h.pc, state);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(NoticeText(h),
            "The settings could not be written to D:\\MISSING\\ORVO.CFG (No such file or "
            "directory); the file there is as it was.");
  EXPECT_EQ(state.settings.record.Field(kOutputPath), "D:\\OUT");  // not normalised
}

// A save that fails at any call, from the first line written to the
// rename, says why, leaves the old file as it was and every value as the
// editor held it.
TEST_F(PathTestSaveTest, AFailedSaveLeavesTheOldFile) {
  GoodSetUp();
  state.pathTest.validated = true;
  state.settings.record.Field(kPageStopCode) = "^27[2J";
  const std::string old = "the old settings\r\n";
  for (HostCall call : {HostCall::kCreate, HostCall::kWrite, HostCall::kSync, HostCall::kClose,
                        HostCall::kRename}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(call) << " " << n);
      dir.Write("ORVO.CFG", old);
      EditorState saving = state;
      FaultyFiles faults;
      const int error = call == HostCall::kWrite ? ENOSPC : EIO;
      faults.FailCall(call, n, error);
      h.dos.files = &faults;
      h.display.frames.clear();
      const bool saved = SaveConfiguration(h.pc, saving);
      h.dos.files = &PosixFiles();
      if (faults.Calls(call) < n) {
        EXPECT_TRUE(saved);  // no such call failed: the save went through
        EXPECT_NE(dir.Read("ORVO.CFG"), old);
        break;
      }
      EXPECT_FALSE(saved);
      EXPECT_EQ(NoticeText(h), "The settings could not be written to D:\\ORVO.CFG (" +
                                   std::string(strerror(error)) +
                                   "); the file there is as it was.");
      EXPECT_EQ(saving.settings.record.fields, state.settings.record.fields);
      EXPECT_EQ(saving.settings.asciiMastheadName, state.settings.asciiMastheadName);
      EXPECT_EQ(dir.Read("ORVO.CFG"), old);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                              std::filesystem::directory_iterator()),
                4);  // out, news, heads and ORVO.CFG: no temporary file
    }
  }
}

// Nothing orvo would refuse is written: the notice says why.
TEST_F(PathTestSaveTest, ASaveOrvoWouldRefuseWritesNothing) {
  GoodSetUp();
  state.pathTest.validated = true;
  dir.Write("ORVO.CFG", "old");
  struct Case {
    int line;
    std::string value;
    std::string notice;
  };
  // The size of the file without line 12's one character.
  EditorState probe = state;
  probe.settings.record.Field(12) = "x";
  ASSERT_TRUE(SaveConfiguration(h.pc, probe));
  const size_t rest = dir.Read("ORVO.CFG").size() - 1;
  dir.Write("ORVO.CFG", "old");
  const Case cases[] = {
      {12, std::string(32767 - rest, 'x'),
       "The settings would be 32,767 bytes; orvo reads at most 32,766. Nothing was written."},
      {kBulletinCount, "x", "Line 29 would hold no number orvo takes. Nothing was written."},
      {kLayoutMode, "7",
       "Line 1 would hold a number orvo does not take: it takes 1 to 6. Nothing was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EditorState saving = state;
    saving.settings.record.Field(c.line) = c.value;
    h.display.frames.clear();
    EXPECT_FALSE(SaveConfiguration(h.pc, saving));
    EXPECT_EQ(NoticeText(h), c.notice);
    EXPECT_TRUE(saving.settings.record.fields[c.line - 1] == c.value);
    EXPECT_TRUE(dir.Read("ORVO.CFG") == "old");
  }
  // One byte less is written.
  EditorState saving = state;
  saving.settings.record.Field(12) = std::string(32766 - rest, 'x');
  EXPECT_TRUE(SaveConfiguration(h.pc, saving));
  EXPECT_EQ(dir.Read("ORVO.CFG").size(), 32766u);
}

// Through a symbolic link the file is saved only where orvo would follow the
// link; another user's fails as a file that cannot be created, and the link
// and its target stay as they were.
TEST_F(PathTestSaveTest, SavingThroughALinkFollowsOnlyPermittedOnes) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a link owned by another user";
  GoodSetUp();
  state.pathTest.validated = true;
  for (uid_t owner : {0u, 65534u}) {
    SCOPED_TRACE(owner);
    const bool followed = owner == 0;
    dir.Write("real/ORVO.CFG", "old");
    std::filesystem::remove(dir.Path("ORVO.CFG"));
    ASSERT_EQ(symlink("real/ORVO.CFG", dir.Path("ORVO.CFG").c_str()), 0);
    ASSERT_EQ(lchown(dir.Path("ORVO.CFG").c_str(), owner, owner), 0);
    EditorState saving = state;
    EXPECT_EQ(SaveConfiguration(h.pc, saving), followed);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("ORVO.CFG")));
    EXPECT_EQ(dir.Read("real/ORVO.CFG") == "old", !followed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("real")),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file
  }
}

// A save waits while a run holds the settings file's lock, on whatever
// file the name names once the lock is let go (another tool may have
// replaced it meanwhile), and replaces it under that file's lock.
TEST_F(PathTestSaveTest, ASaveWaitsForTheLockOnTheFileItReplaces) {
  GoodSetUp();
  state.pathTest.validated = true;
  dir.Write("ORVO.CFG", "old\r\n");
  int lock = HoldLock(dir.Path("ORVO.CFG"));
  ASSERT_GE(lock, 0);
  const pid_t saver = fork();
  ASSERT_GE(saver, 0) << std::strerror(errno);
  if (saver == 0) {
    if (close(lock) != 0) _exit(2);  // the parent's lock, else held by this child as well
    alarm(60);
    _exit(SaveConfiguration(h.pc, state) ? 0 : 1);
  }
  EXPECT_TRUE(WaitUntilBlockedOnLock(saver));
  EXPECT_EQ(dir.Read("ORVO.CFG"), "old\r\n");

  // Replaced under the old file's lock, as `flock orvo.cfg mv` does, and
  // the new file locked before the old one's lock goes.
  dir.Write("NEW.CFG", "newer\r\n");
  const int newLock = HoldLock(dir.Path("NEW.CFG"));
  ASSERT_EQ(std::rename(dir.Path("NEW.CFG").c_str(), dir.Path("ORVO.CFG").c_str()), 0);
  EXPECT_EQ(close(lock), 0);
  lock = newLock;
  EXPECT_TRUE(WaitUntilBlockedOnLock(saver));
  EXPECT_EQ(dir.Read("ORVO.CFG"), "newer\r\n");

  EXPECT_EQ(close(lock), 0);
  int ended = 0;
  ASSERT_EQ(waitpid(saver, &ended, 0), saver);
  EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0);
  EXPECT_TRUE(dir.Read("ORVO.CFG").starts_with("4\r\nD:\\OUT\\\r\n"));
}

TEST_F(PathTestSaveTest, TheOtherMenuMarksAPassedTest) {
  GoodSetUp();
  h.Keys({keys::kDown, keys::kDown, keys::kEnter});
  RunSettingsMenu(h.pc, state, OtherMenu());
  const std::string row = RowText(h.display.frames.back(), 9).substr(28, 18);
  EXPECT_EQ(row, "\xFE Test Paths Given");
}

}  // namespace
