// Runs take turns on their settings file, and a replacement of the file made
// under its lock (orvocfg's save, `flock orvo.cfg mv new.cfg orvo.cfg`) is
// one of the turns: no run works on the old file while one starts on the new.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/config_fields.h"
#include "tests/support/lock_wait.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

class SettingsLockTest : public ::testing::Test {
 protected:
  SettingsLockTest() { dir_.MakeDir("out"); }

  // Items ITEM1.TXT (oldest) to ITEMn.TXT (newest), a day apart.
  void AddItems(int n) const {
    for (int k = 1; k <= n; ++k) {
      const std::string name = "news/ITEM" + std::to_string(k) + ".TXT";
      dir_.Write(name, "Headline " + std::to_string(k) + "\r\n" + std::string(60, 'a') + "\r\n");
      dir_.SetModified(name, LocalTime(2026, 1, 1, 0, 0, 0) + k * 86400);
    }
  }
  std::string Settings(std::map<int, std::string> lines) const {
    return FixtureSettingsFile(std::move(lines), dir_.Path("news") + "/", dir_.Path("out") + "/");
  }
  // Puts `settings` in place of ORVO.CFG by rename, as a save does.
  void Replace(const std::string& settings) const {
    dir_.Write("NEW.CFG", settings);
    ASSERT_EQ(std::rename(dir_.Path("NEW.CFG").c_str(), dir_.Path("ORVO.CFG").c_str()), 0);
  }
  std::pair<std::string, std::string> Pair() const {
    return {dir_.Read("out/NEWS.ANS"), dir_.Read("out/NEWS.ASC")};
  }

  TempDir dir_;
};

// A run waiting for the lock on the old file works on what the name names
// once the lock is let go.
TEST_F(SettingsLockTest, ARunWaitingForTheLockReadsTheFileThatReplacedTheOld) {
  const std::map<int, std::string> kOutputsA = {{kAnsiOutputName, "A.ANS"},
                                                {kAsciiOutputName, "A.ASC"}};
  const std::map<int, std::string> kOutputsB = {{kAnsiOutputName, "B.ANS"},
                                                {kAsciiOutputName, "B.ASC"}};
  struct Case {
    const char* what;
    bool replaced;  // else removed
    int status;
  };
  for (const Case& c : {Case{"replaced", true, 0}, Case{"removed", false, 2}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_.Path("out"));
    dir_.MakeDir("out");
    AddItems(3);
    dir_.Write("ORVO.CFG", Settings(kOutputsA));
    const int lock = HoldLock(dir_.Path("ORVO.CFG"));
    ASSERT_GE(lock, 0);
    const int run = StartOrvoIn(dir_.path(), {"ORVO.CFG"});
    EXPECT_TRUE(WaitUntilBlockedOnLock(run));
    if (c.replaced) {
      Replace(Settings(kOutputsB));
    } else {
      ASSERT_EQ(std::remove(dir_.Path("ORVO.CFG").c_str()), 0);
    }
    EXPECT_EQ(close(lock), 0);
    EXPECT_EQ(WaitForOrvo(run), c.status);
    EXPECT_FALSE(dir_.Exists("out/A.ANS"));
    EXPECT_FALSE(dir_.Exists("out/A.ASC"));
    EXPECT_EQ(dir_.Exists("out/B.ANS"), c.replaced);
    EXPECT_EQ(dir_.Exists("out/B.ASC"), c.replaced);
  }
}

// A run or check that does not get the lock within --lock-wait ends with
// code 22, naming the file and the process that holds it; nothing is written.
TEST_F(SettingsLockTest, AWaitThatRunsOutEndsWith22NamingTheHolder) {
  AddItems(1);
  dir_.Write("ORVO.CFG", Settings({}));
  const int holder = StartLockHolder(dir_.Path("ORVO.CFG"));
  ASSERT_GT(holder, 0);
  const std::string line =
      dir_.Path("ORVO.CFG") + ": still locked after 1 s by process " + std::to_string(holder);
  for (bool check : {false, true}) {
    SCOPED_TRACE(check ? "check" : "run");
    std::vector<std::string> arguments = {"--lock-wait=1", "ORVO.CFG"};
    if (check) arguments.insert(arguments.begin(), "--check");
    const auto start = std::chrono::steady_clock::now();
    const OrvoResult result = RunOrvoIn(dir_.path(), arguments);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, 22);
    EXPECT_GE(waited, std::chrono::seconds(1));
    EXPECT_LT(waited, std::chrono::seconds(5));
    if (check) {
      EXPECT_NE(result.output.find(line + "\n"), std::string::npos) << result.output;
      EXPECT_EQ(result.errors, "orvo: check: a run would end with error 22\n");
    } else {
      EXPECT_NE(result.output.find("Error decription: Configuration file is locked by another "
                                   "program.\nGave up waiting after 1 s; see the --lock-wait "
                                   "option.\n"),
                std::string::npos)
          << result.output;
      EXPECT_EQ(result.errors, "orvo: " + line + "\n");
    }
    EXPECT_FALSE(dir_.Exists("out/NEWS.ANS"));
  }
  ReleaseLockHolder(holder);
}

// A wait with room left, and one without end (0), go on as long as the lock
// is held, past the second a shorter wait would have given up after, and
// the run then works.
TEST_F(SettingsLockTest, AWaitWithinItsLimitGoesOnUntilTheHolderLetsGo) {
  AddItems(1);
  dir_.Write("ORVO.CFG", Settings({}));
  for (const char* seconds : {"0", "30"}) {
    SCOPED_TRACE(seconds);
    std::filesystem::remove(dir_.Path("out/NEWS.ANS"));
    const int holder = StartLockHolder(dir_.Path("ORVO.CFG"));
    ASSERT_GT(holder, 0);
    const int run = StartOrvoIn(dir_.path(), {std::string("--lock-wait=") + seconds, "ORVO.CFG"});
    EXPECT_TRUE(WaitUntilBlockedOnLock(run));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(WaitUntilBlockedOnLock(run));
    ReleaseLockHolder(holder);
    EXPECT_EQ(WaitForOrvo(run), 0);
    EXPECT_TRUE(dir_.Exists("out/NEWS.ANS"));
  }
}

// The children below end themselves after a minute, should the test not.

// In a child, until killed: every millisecond, adds an item older than
// all the others, so that every run has items to delete and two runs at
// once would delete the same ones.
[[noreturn]] void KeepFeeding(const std::string& news) {
  alarm(60);
  const time_t when = LocalTime(2020, 1, 1, 0, 0, 0);
  const timespec old[2] = {{when, 0}, {when, 0}};
  for (int turn = 0;; ++turn) {
    // Named .TXT only once it has its old time.
    const std::string item = news + "/OLD" + std::to_string(turn);
    const int out = open((item + ".NEW").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || write(out, "Old\r\n", 5) != 5 || futimens(out, old) != 0 || close(out) != 0 ||
        rename((item + ".NEW").c_str(), (item + ".TXT").c_str()) != 0)
      _exit(1);
    usleep(1000);
  }
}

// In a child, until killed: every 2 ms, replaces ORVO.CFG in `dir` under
// the old file's lock, alternating the two versions.
[[noreturn]] void KeepReplacing(const std::string& dir, const std::string (&versions)[2]) {
  alarm(60);
  const std::string target = dir + "/ORVO.CFG", fresh = dir + "/NEW.CFG";
  for (int turn = 0;; turn ^= 1) {
    const int out = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || write(out, versions[turn].data(), versions[turn].size()) < 0 || close(out) != 0)
      _exit(1);
    const int lock = open(target.c_str(), O_RDONLY);
    if (lock < 0 || flock(lock, LOCK_EX) != 0 || rename(fresh.c_str(), target.c_str()) != 0)
      _exit(1);
    if (close(lock) != 0) _exit(1);
    usleep(2000);
  }
}

// Ends a child KeepFeeding or KeepReplacing started; false when it had
// failed.
bool Stop(pid_t child) {
  int ended = 0;
  return kill(child, SIGKILL) == 0 && waitpid(child, &ended, 0) == child && WIFSIGNALED(ended);
}

// 50 runs on one settings file, started a millisecond apart, while the file
// is replaced every few milliseconds:
// every run succeeds (none deletes an item another is deleting) and the
// bulletins are one run's pair for one version of the settings.
TEST_F(SettingsLockTest, ConcurrentRunsAndReplacementsNeverInterleave) {
  constexpr int kRuns = 50;
  const std::string versions[2] = {Settings({{kBulletinCount, "20"}, {kLayoutMode, "1"}}),
                                   Settings({{kBulletinCount, "20"}, {kLayoutMode, "2"}})};
  std::pair<std::string, std::string> expected[2];
  for (int v = 0; v < 2; ++v) {
    AddItems(30);
    dir_.Write("ORVO.CFG", versions[v]);
    ASSERT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 0);
    expected[v] = Pair();
  }
  ASSERT_NE(expected[0], expected[1]);

  const pid_t feeder = fork();
  ASSERT_GE(feeder, 0) << std::strerror(errno);
  if (feeder == 0) KeepFeeding(dir_.Path("news"));
  const pid_t replacer = fork();
  ASSERT_GE(replacer, 0) << std::strerror(errno);
  if (replacer == 0) KeepReplacing(dir_.path(), versions);
  std::vector<int> runs;
  for (int k = 0; k < kRuns; ++k) {
    runs.push_back(StartOrvoIn(dir_.path(), {"ORVO.CFG"}));
    usleep(1000);  // runs that start while older ones wait and work
  }
  for (int k = 0; k < kRuns; ++k) EXPECT_EQ(WaitForOrvo(runs[k]), 0) << "run " << k;
  EXPECT_TRUE(Stop(replacer)) << "the replacing failed";
  EXPECT_TRUE(Stop(feeder)) << "the feeding failed";
  const auto pair = Pair();
  EXPECT_TRUE(pair == expected[0] || pair == expected[1]);
}

}  // namespace
