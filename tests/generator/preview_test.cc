// orvo --preview: its private folder, which another account may swap for a
// link or a folder of its own, the folder's removal on signals, the pager
// and the failures to show.
#include "generator/preview.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/host_files.h"
#include "generator/console.h"
#include "generator/run_state.h"
#include "pc/cp437.h"
#include "tests/support/fake_clock.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Shown {
  RunError status = RunError::kNone;
  std::string output;  // what reached the preview's output
  std::string errors;  // its diagnostics
};

std::string ReadStream(std::FILE* stream) {
  std::string bytes;
  std::rewind(stream);
  char block[4096];
  for (size_t got; (got = std::fread(block, 1, sizeof block, stream)) > 0;)
    bytes.append(block, got);
  EXPECT_EQ(std::fclose(stream), 0);
  return bytes;
}

// A disk on which the first write raises `signal`: the run is stopped
// while its temporary file is open in the folder.
class SignalOnWrite final : public ForwardingFiles {
 public:
  explicit SignalOnWrite(int signal) : signal_(signal) {}
  ssize_t Write(int fd, const char* data, size_t count) override {
    EXPECT_EQ(raise(signal_), 0);
    return ForwardingFiles::Write(fd, data, count);
  }

 private:
  int signal_;
};

class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    dir_.MakeDir("news");
    dir_.MakeDir("out");
    dir_.MakeDir("tmp");
    // Private as the preview's own folder is: only the checks tell them apart.
    dir_.MakeDir("victim");
    EXPECT_EQ(chmod(dir_.Path("victim").c_str(), 0700), 0);
    dir_.Write("ORVO.CFG", FixtureSettingsFile({{kBulletinCount, "1"}}, dir_.Path("news") + "/",
                                               dir_.Path("out") + "/"));
    dir_.Write("news/ITEM.TXT", "Preview news\r\nThe body of it.\r\n");
  }

  PreviewOptions Options() const {
    PreviewOptions options;
    options.tempParent = dir_.Path("tmp");
    return options;
  }

  // The preview in this process, as main() runs it, its output to a file.
  Shown Preview(PreviewOptions options, HostFiles& files = PosixFiles()) const {
    Dos dos = MakeHostDos();
    dos.drives[2]->currentDir = SplitHostPath(dir_.path());
    dos.files = &files;
    std::FILE* errors = std::tmpfile();
    options.out = std::tmpfile();
    Shown shown;
    if (errors == nullptr || options.out == nullptr) {
      ADD_FAILURE() << "tmpfile: " << std::strerror(errno);
      return shown;
    }
    Console console;
    console.diagnostics = errors;
    RunState run;
    run.settings.path = "ORVO.CFG";
    FakeClock clock;
    shown.status = ShowPreview(run, dos, console, clock, options);
    shown.output = ReadStream(options.out);
    shown.errors = ReadStream(errors);
    return shown;
  }

  // The bulletin as a straight preview shows it.
  std::string Bulletin() const {
    const Shown shown = Preview(Options());
    EXPECT_EQ(shown.status, RunError::kNone) << shown.errors;
    return shown.output;
  }

  bool Empty(const std::string& folder) const { return fs::is_empty(dir_.Path(folder)); }

  // Runs Preview(options, files) in a child process; its wait status.
  int PreviewInChild(const PreviewOptions& options, HostFiles& files = PosixFiles()) const {
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "fork: " << std::strerror(errno);
      return -1;
    }
    if (child == 0) {
      alarm(30);
      _exit(static_cast<int>(Preview(options, files).status));
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
    return status;
  }

  TempDir dir_;
};

// Moves the new folder away and puts `plant` in its place, as another
// account that may write the temporary folder can.
void Swap(const std::string& folder, const std::function<void(const std::string&)>& plant) {
  ASSERT_EQ(rename(folder.c_str(), (folder + ".moved").c_str()), 0);
  plant(folder);
}

TEST_F(PreviewTest, AFolderSwappedAfterMkdtempIsRefusedAndNothingGoesWhereItLeads) {
  const std::string victim = dir_.Path("victim");
  const struct {
    const char* what;
    std::function<void(const std::string&)> plant;
    bool needsRoot;  // to give a folder to another account
  } kPlants[] = {
      {"a link to another folder",
       [&](const std::string& at) { ASSERT_EQ(symlink(victim.c_str(), at.c_str()), 0); }, false},
      {"a folder that others may enter",
       [](const std::string& at) { ASSERT_EQ(mkdir(at.c_str(), 0755), 0); }, false},
      {"a folder of another account",
       [](const std::string& at) {
         ASSERT_EQ(mkdir(at.c_str(), 0700), 0);
         ASSERT_EQ(chown(at.c_str(), 65534, 65534), 0);
       },
       true},
  };
  for (const auto& plant : kPlants) {
    SCOPED_TRACE(plant.what);
    if (plant.needsRoot && geteuid() != 0) continue;
    std::string planted;
    PreviewOptions options = Options();
    options.folderMade = [&](const std::string& folder) {
      planted = folder;
      Swap(folder, plant.plant);
    };
    const Shown shown = Preview(options);
    EXPECT_EQ(shown.status, RunError::kAnsiCreateFailed);
    EXPECT_EQ(shown.output, "");
    EXPECT_NE(shown.errors.find("preview's folder"), std::string::npos) << shown.errors;
    EXPECT_TRUE(Empty("victim"));
    // What was planted is not the preview's to remove.
    EXPECT_TRUE(fs::exists(fs::symlink_status(planted)));
    if (fs::is_directory(fs::symlink_status(planted))) {
      EXPECT_TRUE(fs::is_empty(planted));
    }
    fs::remove(planted);
    fs::remove(planted + ".moved");
  }
}

TEST_F(PreviewTest, AFolderSwappedBeforeItsRemovalIsEmptiedWhereItWentAndWhatIsPlantedStays) {
  dir_.Write("victim/preview.ans", "not the preview's");
  const std::string victim = dir_.Path("victim");
  const struct {
    const char* what;
    std::function<void(const std::string&)> plant;
  } kPlants[] = {
      {"a link to another folder",
       [&](const std::string& at) { ASSERT_EQ(symlink(victim.c_str(), at.c_str()), 0); }},
      {"an empty folder", [](const std::string& at) { ASSERT_EQ(mkdir(at.c_str(), 0700), 0); }},
  };
  for (const auto& plant : kPlants) {
    SCOPED_TRACE(plant.what);
    std::string planted;
    PreviewOptions options = Options();
    options.beforeRemove = [&](const std::string& folder) {
      planted = folder;
      Swap(folder, plant.plant);
    };
    const Shown shown = Preview(options);
    ASSERT_EQ(shown.status, RunError::kNone) << shown.errors;
    EXPECT_NE(shown.output.find("Preview news"), std::string::npos);
    EXPECT_EQ(dir_.Read("victim/preview.ans"), "not the preview's");
    EXPECT_TRUE(fs::exists(fs::symlink_status(planted)));
    EXPECT_TRUE(fs::is_empty(planted + ".moved"));
    fs::remove(planted);
    fs::remove(planted + ".moved");
  }
}

// A disk on which the first open calls `before` first: the run opens its
// settings file after the preview's folder is made and checked.
class HookOnFirstOpen final : public ForwardingFiles {
 public:
  explicit HookOnFirstOpen(std::function<void()> before) : before_(std::move(before)) {}
  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override {
    if (before_) std::exchange(before_, nullptr)();
    return ForwardingFiles::Open(folderFd, path, flags, mode, size);
  }

 private:
  std::function<void()> before_;
};

// Swapped while the run works, the folder's name leads elsewhere: the
// preview is still made in its own folder, through the descriptor, and
// nothing goes where the name leads.
TEST_F(PreviewTest, AFolderSwappedDuringTheRunChangesNothing) {
  const std::string victim = dir_.Path("victim");
  std::string made;
  PreviewOptions options = Options();
  options.folderMade = [&](const std::string& folder) { made = folder; };
  HookOnFirstOpen files([&] {
    Swap(made, [&](const std::string& at) { ASSERT_EQ(symlink(victim.c_str(), at.c_str()), 0); });
  });
  const Shown shown = Preview(options, files);
  ASSERT_EQ(shown.status, RunError::kNone) << shown.errors;
  EXPECT_NE(shown.output.find("Preview news"), std::string::npos);
  EXPECT_TRUE(Empty("victim"));
  EXPECT_TRUE(fs::is_empty(made + ".moved"));
  fs::remove(made);
  fs::remove(made + ".moved");
}

TEST_F(PreviewTest, ThePagerShowsItAndOneThatCannotStartGivesWayToTheOutput) {
  const std::string bulletin = Bulletin();
  ASSERT_NE(bulletin.find("Preview news"), std::string::npos);
  const struct {
    std::string pager;
    std::string shown;
    bool note;  // that the pager cannot be started
  } kCases[] = {
      {"cat", bulletin, false},
      {"head -c 10", bulletin.substr(0, 10), false},  // left early: no failure
      {"cat >/dev/null; exit 3", "", false},          // a pager that fails is still the pager
      {"/nonexistent", bulletin, true},
      {dir_.Path("tmp"), bulletin, true},          // found, but no program
      {"nonexistent-pager '-R'", bulletin, true},  // the shell's 127
  };
  for (const auto& pagerCase : kCases) {
    SCOPED_TRACE(pagerCase.pager);
    PreviewOptions options = Options();
    options.pager = pagerCase.pager;
    const Shown shown = Preview(options);
    EXPECT_EQ(shown.status, RunError::kNone) << shown.errors;
    EXPECT_EQ(shown.output, pagerCase.shown);
    EXPECT_EQ(shown.errors.find("the pager cannot be started") != std::string::npos, pagerCase.note)
        << shown.errors;
    EXPECT_TRUE(Empty("tmp"));
  }
}

// An environment variable set or unset for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) saved_ = old;
    had_ = old != nullptr;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// With a PATH of stub pagers, each saying its name, its words and LESS
// before it passes the bulletin on: the first one there is the one used.
TEST_F(PreviewTest, ThePagerIsPagerThenLessThenMoreThenNone) {
  const std::string bin = dir_.Path("bin");
  const struct {
    std::vector<std::string> stubs;  // on the PATH; "-" after a name: not runnable
    const char* pagerVariable;       // PAGER; nullptr: unset
    const char* lessVariable;        // LESS; nullptr: unset
    std::string header;              // the stub's line; empty: shown straight
    std::string errors;
  } kCases[] = {
      {{"pager", "less", "more"}, nullptr, nullptr, "[pager  LESS=R]", ""},
      {{"less", "more"}, nullptr, nullptr, "[less -R LESS=R]", ""},
      {{"more"}, nullptr, nullptr, "[more  LESS=R]", ""},
      {{"pager-", "more"}, nullptr, nullptr, "[more  LESS=R]", ""},
      {{},
       nullptr,
       nullptr,
       "",
       "orvo: no pager can be started (tried pager, less -R, more); the preview follows without "
       "one\n"},
      {{"mine", "pager"}, "mine -x", nullptr, "[mine -x LESS=R]", ""},
      {{"more"}, " ", nullptr, "[more  LESS=R]", ""},  // blanks: no PAGER
      {{"less"},
       "missing",
       nullptr,
       "[less -R LESS=R]",
       "orvo: missing: the pager cannot be started\n"},
      {{"mine-"},
       "mine",
       nullptr,
       "",
       "orvo: mine: the pager cannot be started\n"
       "orvo: no pager can be started (tried mine, pager, less -R, more); the preview follows "
       "without one\n"},
      {{"pager"}, nullptr, "-S", "[pager  LESS=-S]", ""},  // the sysop's own LESS
  };
  const std::string bulletin = Bulletin();
  for (const auto& pagerCase : kCases) {
    SCOPED_TRACE(::testing::PrintToString(pagerCase.stubs) +
                 " PAGER=" + (pagerCase.pagerVariable ? pagerCase.pagerVariable : "(unset)"));
    fs::remove_all(bin);
    fs::create_directory(bin);
    for (std::string stub : pagerCase.stubs) {
      const bool runnable = !stub.ends_with('-');
      if (!runnable) stub.pop_back();
      dir_.Write("bin/" + stub,
                 "#!/bin/sh\nprintf '[%s %s LESS=%s]\\n' \"${0##*/}\" \"$*\" \"${LESS-}\"\n"
                 "exec /bin/cat\n");
      ASSERT_EQ(chmod(dir_.Path("bin/" + stub).c_str(), runnable ? 0755 : 0644), 0);
    }
    const ScopedVariable path("PATH", bin.c_str());
    const ScopedVariable pager("PAGER", pagerCase.pagerVariable);
    const ScopedVariable less("LESS", pagerCase.lessVariable);
    PreviewOptions options = PreviewOptionsFromEnvironment(stdout, true);
    options.tempParent = dir_.Path("tmp");
    const Shown shown = Preview(options);
    EXPECT_EQ(shown.status, RunError::kNone);
    EXPECT_EQ(shown.output,
              pagerCase.header.empty() ? bulletin : pagerCase.header + "\n" + bulletin);
    EXPECT_EQ(shown.errors, pagerCase.errors);
  }
  // Not on a terminal: straight, and no pager is tried.
  EXPECT_TRUE(PreviewOptionsFromEnvironment(stdout, false).fallbackPagers.empty());
}

TEST_F(PreviewTest, ASignalDuringTheRunRemovesTheFolderAndEndsTheProcessAsItWould) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    SignalOnWrite files(signal);
    const int status = PreviewInChild(Options(), files);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_TRUE(Empty("tmp"));
  }
  // And with the file written, just before it is removed.
  PreviewOptions options = Options();
  options.beforeRemove = [](const std::string&) { raise(SIGTERM); };
  const int status = PreviewInChild(options);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(Empty("tmp"));
}

// The child of `parent` running the program `name`, once there is one; 0
// when none comes within ten seconds.
pid_t WaitForChildRunning(pid_t parent, const std::string& name) {
  const std::string children =
      "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
  for (int wait = 0; wait < 1000; ++wait) {
    std::ifstream list(children);
    for (pid_t child; list >> child;) {
      std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
      std::string running;
      if (std::getline(comm, running) && running == name) return child;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

TEST_F(PreviewTest, WhileThePagerRunsSigtermEndsBothAndSigintIsThePagers) {
  if (!fs::exists("/proc/self/task/" + std::to_string(getpid()) + "/children")) {
    GTEST_SKIP() << "no /proc/PID/task/TID/children to find the pager by";
  }
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    PreviewOptions options = Options();
    options.pager = signal == SIGTERM ? "sleep 5" : "sleep 1";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      alarm(30);
      _exit(static_cast<int>(Preview(options).status));
    }
    const pid_t pager = WaitForChildRunning(child, "sleep");
    ASSERT_NE(pager, 0);
    EXPECT_TRUE(Empty("tmp"));  // gone before the pager starts
    ASSERT_EQ(kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const auto took = std::chrono::steady_clock::now() - start;
    if (signal == SIGTERM) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
      // Passed on to the pager, which orvo waited for: it is gone too.
      EXPECT_LT(took, std::chrono::seconds(4));
      EXPECT_NE(kill(pager, 0), 0);
    } else {
      // The sysop's Ctrl-C in the pager: orvo waits for the pager to end.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_GE(took, std::chrono::seconds(1));
    }
  }
}

TEST_F(PreviewTest, AnOutputThatTakesNothingIsAnErrorThatSaysWhy) {
  const struct {
    const char* redirect;
    const char* why;
  } kOutputs[] = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
      {"</dev/null >&0", "Bad file descriptor"},  // open for reading only
  };
  for (const auto& output : kOutputs) {
    SCOPED_TRACE(output.redirect);
    // Standard error to the pipe first, then standard output away.
    const CommandResult result = RunCommand(
        "cd " + ShellQuoted(dir_.path()) + " && TMPDIR=" + ShellQuoted(dir_.Path("tmp")) + " " +
        ShellQuoted(ORVO_BINARY) + " --preview ORVO.CFG 2>&1 " + output.redirect);
    EXPECT_EQ(result.status, 18);
    EXPECT_EQ(result.output,
              std::string("orvo: standard output: cannot write the preview: ") + output.why + "\n");
    EXPECT_TRUE(Empty("tmp"));
  }
}

}  // namespace
