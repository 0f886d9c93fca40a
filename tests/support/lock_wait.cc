#include "tests/support/lock_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

bool BlockedOnLock(int pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, arrow, type, mode, access, owner;
    fields >> number >> arrow >> type >> mode >> access >> owner;
    if (arrow == "->" && owner == std::to_string(pid)) return true;
  }
  return false;
}

// True once `pid` has exited (or is gone), without reaping it.
bool Ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const size_t paren = text.rfind(')');
  return paren == std::string::npos || text.substr(paren + 2, 1) == "Z";
}

}  // namespace

bool WaitUntilBlockedOnLock(int pid) {
  constexpr int kPollMicros = 1000, kPolls = 10000;
  for (int poll = 0; poll < kPolls; ++poll) {
    if (BlockedOnLock(pid)) return true;
    if (Ended(pid)) return false;
    usleep(kPollMicros);
  }
  return false;
}

int HoldLock(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX) != 0) {
    EXPECT_EQ(close(fd), 0);
    return -1;
  }
  return fd;
}

int StartLockHolder(const std::string& path) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    const int fd = HoldLock(path);
    if (fd < 0 || write(ready[1], "L", 1) != 1) _exit(1);
    for (;;) pause();
  }
  EXPECT_EQ(close(ready[1]), 0);
  char held = 0;
  const bool holds = child > 0 && read(ready[0], &held, 1) == 1;
  EXPECT_EQ(close(ready[0]), 0);
  if (holds || child < 0) return holds ? child : -1;
  EXPECT_EQ(waitpid(child, nullptr, 0), child);
  return -1;
}

void ReleaseLockHolder(int pid) {
  if (pid <= 0) return;
  EXPECT_EQ(kill(pid, SIGKILL), 0);
  EXPECT_EQ(waitpid(pid, nullptr, 0), pid);
}
