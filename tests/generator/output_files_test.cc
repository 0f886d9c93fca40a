// The bulletin files are replaced whole: whatever fails, and whenever a run
// is killed, each file is the old one or the complete new one, and no
// temporary file is left behind.
#include "generator/output_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "tests/support/faulty_files.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/orvo_in_process.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kOldAnsi = "old colour", kOldAscii = "old plain";

class OutputFilesTest : public ::testing::Test {
 protected:
  OutputFilesTest() { dir_.MakeDir("out"); }

  // Items ITEM1.TXT (oldest) to ITEMn.TXT (newest), a day apart, each with
  // `lines` body lines.
  void AddItems(int n, int lines = 2) {
    std::string text = "Headline\r\n";
    for (int k = 0; k < lines; ++k) text += std::string(60, 'a' + k % 26) + "\r\n";
    for (int k = 1; k <= n; ++k) {
      const std::string name = "news/ITEM" + std::to_string(k) + ".TXT";
      dir_.Write(name, text);
      dir_.SetModified(name, LocalTime(2026, 1, 1, 0, 0, 0) + k * 86400);
    }
  }
  void WriteSettings(std::map<int, std::string> lines = {}) {
    dir_.Write("ORVO.CFG", FixtureSettingsFile(std::move(lines), dir_.Path("news") + "/",
                                               dir_.Path("out") + "/"));
  }
  void WriteOldFiles() const {
    dir_.Write("out/NEWS.ANS", kOldAnsi);
    dir_.Write("out/NEWS.ASC", kOldAscii);
  }
  std::string Ansi() const { return dir_.Read("out/NEWS.ANS"); }
  std::string Ascii() const { return dir_.Read("out/NEWS.ASC"); }
  std::set<std::string> FilesIn(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path(folder)))
      names.insert(entry.path().filename().string());
    return names;
  }
  bool HasTempFile() const {
    for (const std::string& name : FilesIn("out"))
      if (name.starts_with(".NEWS.")) return true;
    return false;
  }

  // Runs orvo in this process on `files`; the line it writes on standard
  // error goes to `diagnostic`.
  int RunInProcess(HostFiles& files = PosixFiles(), std::string* diagnostic = nullptr) const {
    OrvoResult result = RunOrvoInProcess(dir_.path(), "ORVO.CFG", files);
    if (diagnostic != nullptr) *diagnostic = result.errors;
    return result.status;
  }

  TempDir dir_;
};

const char* CallName(HostCall call) {
  static const char* const kNames[] = {"open", "create", "read",   "write",
                                       "sync", "close",  "rename", "delete"};
  return kNames[static_cast<int>(call)];
}

TEST_F(OutputFilesTest, EveryFailingCallLeavesTheOldFilesOrTheWholeNewOnes) {
  AddItems(3);
  dir_.Write("TOP.ANS",
             "masthead\r\n\x1A"
             "after the mark");
  WriteSettings({{kAnsiMasthead, dir_.Path("TOP.ANS")}});
  WriteOldFiles();
  ASSERT_EQ(RunInProcess(), 0);
  const std::string newAnsi = Ansi(), newAscii = Ascii();
  ASSERT_TRUE(newAnsi.starts_with("masthead\r\n\x1B"));

  for (HostCall call : {HostCall::kOpen, HostCall::kCreate, HostCall::kRead, HostCall::kWrite,
                        HostCall::kSync, HostCall::kClose, HostCall::kRename}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(CallName(call)) + " " + std::to_string(n));
      WriteOldFiles();
      FaultyFiles faults;
      faults.FailCall(call, n, call == HostCall::kWrite ? ENOSPC : EIO);
      const int status = RunInProcess(faults);
      const std::string ansi = Ansi(), ascii = Ascii();
      const bool ansiNew = ansi == newAnsi, asciiNew = ascii == newAscii;
      EXPECT_TRUE(ansiNew || ansi == kOldAnsi);
      EXPECT_TRUE(asciiNew || ascii == kOldAscii);
      if (status == 0) {
        EXPECT_TRUE(ansiNew && asciiNew);
      } else if (ansiNew) {
        // Only a failed second rename leaves the colour file replaced.
        EXPECT_EQ(status, 19);
        EXPECT_EQ(call, HostCall::kRename);
        EXPECT_FALSE(asciiNew);
      } else {
        EXPECT_FALSE(asciiNew);
      }
      EXPECT_EQ(FilesIn("out"), (std::set<std::string>{"NEWS.ANS", "NEWS.ASC"}));
      if (faults.Calls(call) < n) {
        EXPECT_EQ(status, 0);  // the run made fewer such calls: nothing failed
        break;
      }
    }
  }
}

TEST_F(OutputFilesTest, FailuresWhileThePairIsPutInPlaceHaveTheirCodeAndReason) {
  AddItems(2);
  WriteSettings();
  struct Case {
    HostCall call;
    int failAt;  // of the calls after the items are read
    int status;
    const char* file;
  };
  // Flushing, closing and renaming go colour file first.
  const Case cases[] = {
      {HostCall::kSync, 1, 18, "NEWS.ANS"},
      {HostCall::kSync, 2, 19, "NEWS.ASC"},
      {HostCall::kRename, 1, 18, "NEWS.ANS"},
      {HostCall::kRename, 2, 19, "NEWS.ASC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CallName(c.call)) + " " + std::to_string(c.failAt));
    WriteOldFiles();
    FaultyFiles faults;
    faults.FailCall(c.call, c.failAt);
    std::string diagnostic;
    EXPECT_EQ(RunInProcess(faults, &diagnostic), c.status);
    EXPECT_NE(diagnostic.find(std::string(c.file) + ": cannot write"), std::string::npos)
        << diagnostic;
    EXPECT_NE(diagnostic.find(std::strerror(EIO)), std::string::npos) << diagnostic;
    EXPECT_EQ(Ascii(), kOldAscii);
  }
}

// The files are renamed in one order (the colour file, the plain file, then
// --also's in their order), all on the disk before the first: a rename that
// fails leaves the files before it new and the others old, and its line
// says which.
TEST_F(OutputFilesTest, AFailedRenameLeavesAPrefixOfTheFilesNew) {
  AddItems(2);
  WriteSettings();
  const std::vector<ExtraOutput> extras = {{OutputFormat::kUtf8Ans, dir_.Path("out/news.utf")},
                                           {OutputFormat::kPlain, dir_.Path("out/news.msg")}};
  const char* const names[] = {"NEWS.ANS", "NEWS.ASC", "news.utf", "news.msg"};
  auto writeOld = [&] {
    for (const char* name : names) dir_.Write(std::string("out/") + name, "old");
  };
  writeOld();
  ASSERT_EQ(RunOrvoInProcess(dir_.path(), "ORVO.CFG", PosixFiles(), extras).status, 0);
  struct Case {
    int failAt;
    int status;
    const char* after;
  };
  const Case cases[] = {
      {1, 18, "kept old: NEWS.ANS NEWS.ASC news.utf news.msg"},
      {2, 19, "renamed: NEWS.ANS; kept old: NEWS.ASC news.utf news.msg"},
      {3, 21, "renamed: NEWS.ANS NEWS.ASC; kept old: news.utf news.msg"},
      {4, 21, "renamed: NEWS.ANS NEWS.ASC news.utf; kept old: news.msg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    writeOld();
    FaultyFiles faults;
    faults.FailCall(HostCall::kRename, c.failAt);
    const OrvoResult run = RunOrvoInProcess(dir_.path(), "ORVO.CFG", faults, extras);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(faults.Calls(HostCall::kSync), 4);  // every file flushed, before any rename
    EXPECT_TRUE(run.errors.ends_with(std::string(std::strerror(EIO)) + "; " + c.after + "\n"))
        << run.errors;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(dir_.Read(std::string("out/") + names[k]) == "old", k + 1 >= c.failAt) << names[k];
    }
  }
  // A file that holds its new bytes already is left alone, and said so.
  writeOld();
  ASSERT_EQ(RunOrvoInProcess(dir_.path(), "ORVO.CFG", PosixFiles(), extras).status, 0);
  dir_.Write("out/NEWS.ASC", "old");
  dir_.Write("out/news.msg", "old");
  FaultyFiles faults;
  faults.FailCall(HostCall::kRename, 1);
  EXPECT_TRUE(
      RunOrvoInProcess(dir_.path(), "ORVO.CFG", faults, extras)
          .errors.ends_with("; unchanged: NEWS.ANS news.utf; kept old: NEWS.ASC news.msg\n"));
}

// The real calls, but `swap` runs before the first flush: once the new
// files are written, before any is renamed.
class SwapBeforeSync final : public ForwardingFiles {
 public:
  explicit SwapBeforeSync(std::function<void()> swap) : swap_(std::move(swap)) {}
  int Sync(int fd) override {
    if (swap_) std::exchange(swap_, nullptr)();
    return ForwardingFiles::Sync(fd);
  }

 private:
  std::function<void()> swap_;
};

// The output folder swapped for a link while the run works (even one the
// run may follow) redirects nothing: the files go in the folder that was
// reached, and the folder the link leads to is left alone.
TEST_F(OutputFilesTest, AnOutputFolderSwappedDuringTheRunRedirectsNothing) {
  AddItems(2);
  WriteSettings();
  WriteOldFiles();
  dir_.Write("victim/NEWS.ANS", "victim's");
  SwapBeforeSync files([&] {
    std::filesystem::rename(dir_.Path("out"), dir_.Path("out.moved"));
    std::filesystem::create_directory_symlink(dir_.Path("victim"), dir_.Path("out"));
  });
  EXPECT_EQ(RunInProcess(files), 0);
  EXPECT_EQ(dir_.Read("victim/NEWS.ANS"), "victim's");
  EXPECT_FALSE(dir_.Exists("victim/NEWS.ASC"));
  EXPECT_NE(dir_.Read("out.moved/NEWS.ANS"), kOldAnsi);
  EXPECT_NE(dir_.Read("out.moved/NEWS.ASC"), kOldAscii);
}

// The bulletins before a bad item are still pending when it is read; they
// are written first, and a write that fails on them is the error reported,
// as it would have been had every line been written at once.
TEST_F(OutputFilesTest, AWriteFailingOnPendingBulletinsComesBeforeALaterItemsError) {
  AddItems(3);
  dir_.Write("news/ITEM1.TXT", std::string(31, 'H') + "\r\n");  // the oldest: error 11
  dir_.SetModified("news/ITEM1.TXT", LocalTime(2026, 1, 1, 0, 0, 0) + 86400);
  WriteSettings();
  EXPECT_EQ(RunInProcess(), 11);
  for (int write : {1, 2}) {
    SCOPED_TRACE(write);
    FaultyFiles faults;
    faults.FailCall(HostCall::kWrite, write, EIO);
    EXPECT_EQ(RunInProcess(faults), write == 1 ? 18 : 19);
  }
  // A disk that fills up: charged to the file whose line finds it full, as
  // line by line writing meets it (here in the first bulletin's lines).
  for (const auto& [space, status] : {std::pair{0, 18}, std::pair{300, 19}, std::pair{400, 18}}) {
    SCOPED_TRACE(space);
    FaultyFiles faults;
    faults.LimitFreeSpace(space);
    EXPECT_EQ(RunInProcess(faults), status);
  }
}

// A temporary file that cannot be removed after a failed run does not
// change the run's report; the next run removes it.
TEST_F(OutputFilesTest, ATemporaryFileThatCannotBeRemovedGoesWithTheNextRun) {
  AddItems(2);
  dir_.Write("news/ITEM1.TXT", std::string(31, 'H') + "\r\n");  // the older: error 11
  dir_.SetModified("news/ITEM1.TXT", LocalTime(2026, 1, 1, 0, 0, 0) + 86400);
  WriteSettings();
  WriteOldFiles();
  FaultyFiles faults;
  faults.FailCall(HostCall::kDelete, 1, EIO);
  std::string diagnostic;
  EXPECT_EQ(RunInProcess(faults, &diagnostic), 11);
  EXPECT_NE(diagnostic.find("headline of 31 columns"), std::string::npos) << diagnostic;
  EXPECT_EQ(faults.Calls(HostCall::kDelete), 2);  // the second temporary file went
  EXPECT_TRUE(HasTempFile());
  EXPECT_EQ(Ansi(), kOldAnsi);

  AddItems(2);
  ASSERT_EQ(RunInProcess(), 0);
  EXPECT_FALSE(HasTempFile());
}

// Only a bulletin's own lines end within 79 columns: a page stop code is
// written as it is, blanks and all.
TEST_F(OutputFilesTest, APageStopCodeIsWrittenWhole) {
  AddItems(2);
  const std::string code = std::string(80, '=') + "  ";
  WriteSettings({{kPageStopOn, "1"}, {kPageStopCode, code}});
  ASSERT_EQ(RunInProcess(), 0);
  EXPECT_NE(Ascii().find("\r\n" + code + "\r\n"), std::string::npos);
}

// Owner-write bit set, but the file is another user's: refused before
// anything is written, as the old in-place write was.
TEST_F(OutputFilesTest, AFileTheRunningUserMayNotWriteIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run orvo as another user";
  constexpr int kNobody = 65534;
  AddItems(1);
  WriteSettings();
  WriteOldFiles();
  for (const char* folder : {"", "news", "out"}) {
    ASSERT_EQ(chmod(dir_.Path(folder).c_str(), 0777), 0);
  }
  ASSERT_EQ(chmod(dir_.Path("ORVO.CFG").c_str(), 0644), 0);
  EXPECT_EQ(WaitForOrvo(StartOrvoIn(dir_.path(), {"ORVO.CFG"}, kNobody)), 14);
  EXPECT_EQ(Ansi(), kOldAnsi);
  EXPECT_EQ(FilesIn("out"), (std::set<std::string>{"NEWS.ANS", "NEWS.ASC"}));
}

TEST_F(OutputFilesTest, NewFilesKeepTheOldOnesPermissionsAndOwner) {
  AddItems(1);
  WriteSettings();
  WriteOldFiles();
  const std::string ansi = dir_.Path("out/NEWS.ANS");
  ASSERT_EQ(chmod(ansi.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(ansi.c_str(), 4321, 4322), 0);
  }
  const mode_t mask = umask(027);
  ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat(ansi.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }
  EXPECT_NE(Ansi(), kOldAnsi);

  // A file new to its folder gets what the umask leaves, not 0600.
  std::filesystem::remove(dir_.Path("out/NEWS.ASC"));
  umask(022);
  ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
  umask(mask);
  ASSERT_EQ(stat(dir_.Path("out/NEWS.ASC").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(OutputFilesTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  AddItems(1);
  WriteSettings();
  dir_.Write("real/BOARD.ANS", kOldAnsi);
  ASSERT_EQ(symlink("../real/BOARD.ANS", dir_.Path("out/NEWS.ANS").c_str()), 0);
  ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.Path("out/NEWS.ANS")));
  EXPECT_TRUE(dir_.Read("real/BOARD.ANS").starts_with("\x1B["));
  EXPECT_EQ(FilesIn("real"), std::set<std::string>{"BOARD.ANS"});
  EXPECT_EQ(FilesIn("out"), (std::set<std::string>{"NEWS.ANS", "NEWS.ASC"}));
}

TEST_F(OutputFilesTest, AKilledRunLeavesTheOldFilesAndTheNextRunClearsUp) {
  AddItems(2000, 40);
  WriteSettings({{kBulletinCount, "2000"}});
  WriteOldFiles();
  const int pid = StartOrvoIn(dir_.path(), {"ORVO.CFG"});
  // Killed once it is writing the new files (a run that ends before is a
  // failure, not a hang).
  int ended = 0;
  while (!HasTempFile() && waitpid(pid, &ended, WNOHANG) == 0) usleep(200);
  ASSERT_TRUE(HasTempFile()) << "the run ended before it wrote";
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  EXPECT_EQ(WaitForOrvo(pid), -1);
  EXPECT_EQ(Ansi(), kOldAnsi);
  EXPECT_EQ(Ascii(), kOldAscii);
  EXPECT_TRUE(HasTempFile());

  WriteSettings({{kBulletinCount, "2000"}, {kLayoutMode, "2"}});
  ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
  EXPECT_FALSE(HasTempFile());
  EXPECT_NE(Ansi(), kOldAnsi);
}

// A run that has read the bulletin files' names clears up a killed run's
// temporary files, even when it fails afterwards.
TEST_F(OutputFilesTest, AFailingRunClearsUpStaleTemporaryFiles) {
  dir_.MakeDir("news");
  const std::pair<std::map<int, std::string>, int> cases[] = {
      {{}, 4},                          // no news items
      {{{kBulletinCount, "many"}}, 5},  // a value out of range
  };
  for (const auto& [lines, code] : cases) {
    SCOPED_TRACE(code);
    dir_.Write("out/.NEWS.ANS.orvo-Stale1", "left");
    dir_.Write("out/.NEWS.ASC.orvo-Stale2", "left");
    WriteSettings(lines);
    EXPECT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, code);
    EXPECT_FALSE(HasTempFile());
  }
}

TEST_F(OutputFilesTest, TwoRunsAtOnceTakeTurns) {
  // What one run makes of the items, in a second folder.
  AddItems(30, 10);
  WriteSettings({{kBulletinCount, "20"}});
  ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
  const std::string ansi = Ansi(), ascii = Ascii();
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    AddItems(30, 10);
    const int first = StartOrvoIn(dir_.path(), {"ORVO.CFG"});
    const int second = StartOrvoIn(dir_.path(), {"ORVO.CFG"});
    EXPECT_EQ(WaitForOrvo(first), 0);
    EXPECT_EQ(WaitForOrvo(second), 0);
    EXPECT_TRUE(Ansi() == ansi);
    EXPECT_TRUE(Ascii() == ascii);
    EXPECT_EQ(FilesIn("news").size(), 20u);
  }
}

}  // namespace
