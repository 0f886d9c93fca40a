#include "dos/dos_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_file.h"
#include "dos/dos_path.h"

namespace {

bool LockFd(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// True when `path` (its links followed) names the file open as `fd`.
bool NamesFile(const std::string& path, int fd) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The host path DosOpen opens for `name`; empty when it resolves to none.
std::string NamedHostPath(const Dos& dos, std::string_view name) {
  ResolvedName resolved;
  if (ResolveDosName(dos, CutDosName(name, kDosNameLimit), &resolved) != 0) return {};
  return resolved.leafFound ? resolved.hostPath : std::string();
}

}  // namespace

DosStatus DosOpenLocked(Dos& dos, std::string_view name, DosHandle* handle) {
  for (;;) {
    DosStatus status = DosOpen(dos, name, kDosRead, handle);
    if (status != 0) return status;
    const int fd = DosHandleFd(dos, *handle);
    if (!LockFd(fd) || NamesFile(NamedHostPath(dos, name), fd)) return 0;
    // Replaced while the lock was waited for: the new file's turn.
    DosClose(dos, *handle);
    *handle = 0;
  }
}

int DosLockHostFile(const std::string& path) {
  for (;;) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !LockFd(fd)) {
      close(fd);
      return -1;
    }
    if (NamesFile(path, fd)) return fd;
    close(fd);
  }
}

void DosReleaseHostLock(int fd) {
  if (fd >= 0) close(fd);
}
