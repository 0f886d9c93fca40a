/*
 * Runs a function under a cap on virtual memory: the parent measures its own mappings and forks,
 * and the child limits itself before calling the body, so the parent stays unlimited.
 */
#include "tests/support/address_space.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

bool AddressSpaceCanBeLimited() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

size_t MappedBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      size_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

int RunWithHeadroom(size_t headroom, const std::function<int()>& body) {
  // Measured before the fork: the child starts with the same mappings, and they count against its
  // limit.
  const rlim_t limit = MappedBytes() + headroom;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit address{limit, limit};
    if (setrlimit(RLIMIT_AS, &address) != 0) _exit(125);
    // Nothing may unwind into the test runner's copy in the child.
    try {
      _exit(body());
    } catch (...) {
      _exit(126);
    }
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string AddressSpaceLimit(size_t bytes) {
  // The shell counts in units of 1024 bytes and the division rounds down, so 2047 gives 1.
  return "ulimit -v " + std::to_string(bytes / 1024) + " && ";
}
