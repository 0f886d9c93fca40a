#include "generator/preview_pager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kPlainCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-+./,:@";

// How the pager is started: its words, found on the PATH, or by the shell.
struct PagerCall {
  std::vector<std::string> words;
  bool shell = false;
};

PagerCall CallOf(const std::string& command) {
  PagerCall call;
  if (command.find_first_not_of(kPlainCharacters) == std::string::npos) {
    std::istringstream split(command);
    for (std::string word; split >> word;) call.words.push_back(word);
  }
  if (call.words.empty()) call = {{"sh", "-c", command}, true};
  return call;
}

// The shell's status for a command it could not find or run.
bool ShellCouldNotRun(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

// The attributes of the pager's process: the default action for every
// signal orvo catches or ignores, and none held.
void SetPagerSignals(posix_spawnattr_t* attributes) {
  sigset_t defaults, none;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(attributes, &defaults);
  posix_spawnattr_setsigmask(attributes, &none);
  posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// orvo's environment for the pager, with LESS=R when LESS is not set: less,
// which Debian's "pager" and many a $PAGER are, then shows the colours
// rather than the sequences' characters.
std::vector<char*> PagerEnvironment(std::string& less) {
  std::vector<char*> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  if (std::getenv("LESS") == nullptr) variables.push_back(less.data());
  variables.push_back(nullptr);
  return variables;
}

// Starts the pager reading `input` and writing to `output`.
bool SpawnPager(PagerCall call, int input, int output, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (output != STDOUT_FILENO) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  SetPagerSignals(&attributes);
  std::vector<char*> argv;
  for (std::string& word : call.words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string less = "LESS=R";
  const std::vector<char*> variables = PagerEnvironment(less);
  char* const* envp = variables.data();
  const int error = call.shell
                        ? posix_spawn(pid, "/bin/sh", &actions, &attributes, argv.data(), envp)
                        : posix_spawnp(pid, argv[0], &actions, &attributes, argv.data(), envp);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0;
}

// SIGPIPE ignored for the life of the object: a pager left early ends the
// writes to it with EPIPE, not the program.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// Writes `text` to the pager's pipe until it is all there or the pager has
// stopped reading.
void FeedPager(int fd, const std::string& text) {
  PipeSignalIgnored ignored;
  for (size_t done = 0; done < text.size();) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno != EINTR) return;
    if (written > 0) done += static_cast<size_t>(written);
  }
}

// Waits for the pager to end; its wait status (0 when it cannot be had).
// It is reaped only once the handlers no longer pass signals to its id.
int WaitForPager(pid_t pid, PreviewSignals& signals) {
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    continue;
  }
  signals.PagerEnded();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) continue;
  return status;
}

}  // namespace

bool ShowThroughPager(const std::string& text, const std::string& command, std::FILE* out,
                      PreviewSignals& signals) {
  std::fflush(out);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const PagerCall call = CallOf(command);
  pid_t pid = 0;
  bool started;
  {
    // A signal before the handlers know the pager would leave it running.
    PreviewSignalsHeld held;
    started = SpawnPager(call, pipeFds[0], fileno(out), &pid);
    if (started) signals.PagerStarted(pid);
  }
  close(pipeFds[0]);
  if (started) FeedPager(pipeFds[1], text);
  close(pipeFds[1]);
  if (!started) return false;
  const int status = WaitForPager(pid, signals);
  return !(call.shell && ShellCouldNotRun(status));
}
