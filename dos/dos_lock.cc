#include "dos/dos_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_file.h"
#include "dos/dos_lock_wait.h"
#include "dos/dos_path.h"
#include "dos/dos_trust.h"
#include "dos/dos_walk.h"

namespace {

// A file the trust check found replaced under its name is opened anew, a
// few times.
constexpr int kTrustChecks = 3;

// Opens host path `path` for reading, reached as every name is (dos_walk.h),
// without following a link at its end or waiting; -1 otherwise.
int OpenWalked(const std::string& path) {
  DosPlace place;
  if (DosWalk(AT_FDCWD, path, DosWalkLeaf::kFollow, &place) != 0) return -1;
  return openat(place.folder.Get(), place.leaf.c_str(),
                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
}

// True when `path` (its links followed as the walk follows them) names the
// file open as `fd`.
bool NamesFile(const std::string& path, int fd) {
  DosPlace place;
  struct stat held, named;
  return fstat(fd, &held) == 0 && DosWalk(AT_FDCWD, path, DosWalkLeaf::kFollow, &place) == 0 &&
         fstatat(place.folder.Get(), place.leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The host path DosOpen opens for `name`; empty when it resolves to none.
std::string NamedHostPath(const Dos& dos, std::string_view name) {
  ResolvedName resolved;
  if (ResolveDosName(dos, CutDosName(name, kDosNameLimit), &resolved) != 0) return {};
  return resolved.leafFound ? resolved.hostPath : std::string();
}

// Why root must not read the file open as `fd`, which the name `path` was
// opened as; empty when it may. `changed` when the walk reached another
// file than the one open: the name was replaced meanwhile.
std::string Distrust(const std::string& path, int fd, bool* changed) {
  struct stat held;
  if (fstat(fd, &held) != 0) return "cannot check " + path + ": " + DosReasonText(errno);
  const DosTrust trust = DosCheckTrust(path);
  if (!trust.Trusted()) return trust.distrust;
  *changed = trust.device != held.st_dev || trust.inode != held.st_ino;
  return *changed ? "the name changed while it was checked" : "";
}

// Closes the file DosOpenLocked goes on without.
void Drop(Dos& dos, DosHandle* handle) {
  DosClose(dos, *handle);
  *handle = 0;
}

// Closes the file DosOpenLocked gives up on.
DosStatus Refuse(Dos& dos, DosHandle* handle) {
  Drop(dos, handle);
  return DosFail(dos, kDosAccessDenied, EACCES);
}

}  // namespace

DosStatus DosOpenLocked(Dos& dos, std::string_view name, DosHandle* handle,
                        const DosLockRules& rules, DosLockRefusal* refusal) {
  DosLockRefusal ignored;
  if (refusal == nullptr) refusal = &ignored;
  const DosDeadline deadline = DosDeadlineAfter(rules.waitSeconds);
  for (int changes = 0;;) {
    DosStatus status = DosOpen(dos, name, kDosRead, handle);
    if (status != 0) return status;
    const int fd = DosHandleFd(dos, *handle);
    const std::string path = NamedHostPath(dos, name);
    if (rules.trustedOnly) {
      bool changed = false;
      refusal->distrust = Distrust(path, fd, &changed);
      if (changed && ++changes < kTrustChecks) {
        Drop(dos, handle);
        continue;
      }
      if (!refusal->distrust.empty()) return Refuse(dos, handle);
    }
    const DosLockOutcome outcome = DosWaitForLock(fd, deadline);
    if (outcome == DosLockOutcome::kTimedOut) {
      refusal->stillLocked = true;
      refusal->holder = DosLockHolder(fd);
      return Refuse(dos, handle);
    }
    if (outcome == DosLockOutcome::kCannotLock || NamesFile(path, fd)) return 0;
    // Replaced while the lock was waited for: the new file's turn.
    Drop(dos, handle);
  }
}

int DosLockHostFile(const std::string& path) {
  for (;;) {
    int fd = OpenWalked(path);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !DosLockForever(fd)) {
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
