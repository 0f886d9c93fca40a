#include "dos/dos_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "dos/dos_file.h"
#include "dos/dos_link.h"
#include "dos/dos_path.h"

namespace {

constexpr size_t kTempNameKept = 200;  // of the file's name: the temporary name fits NAME_MAX
constexpr std::string_view kTempMark = ".orvo-";
constexpr size_t kTempSuffix = 6;
constexpr int kTempAttempts = 100;

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
std::string LeafOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Where every temporary file name for `target` begins.
std::string TempPrefix(const std::string& target) {
  return "." + LeafOf(target).substr(0, kTempNameKept) + std::string(kTempMark);
}

constexpr std::string_view kTempLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool IsTempName(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + kTempSuffix && name.starts_with(prefix) &&
         name.substr(prefix.size()).find_first_not_of(kTempLetters) == std::string_view::npos;
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens a temporary file found in a folder, for locking: read-write where
// it can (a lock emulated over NFS needs it), else read-only; -1 otherwise.
int OpenFoundTemp(const std::string& path) {
  constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  int fd = open(path.c_str(), O_RDWR | kFlags);
  return fd >= 0 ? fd : open(path.c_str(), O_RDONLY | kFlags);
}

// Removes the temporary files for `target` that no process holds locked:
// regular files of this user's, each only while the name still is the file
// that was locked. Nothing else is opened.
void RemoveStaleTemps(Dos& dos, const std::string& target) {
  const std::string folder = FolderOf(target), prefix = TempPrefix(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsTempName(entry->d_name, prefix)) continue;
    const std::string path = folder + entry->d_name;
    struct stat found;
    if (lstat(path.c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_uid != geteuid()) {
      continue;
    }
    int fd = OpenFoundTemp(path);
    if (fd < 0) continue;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && SameInode(held, found) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &named) == 0 && SameInode(held, named)) {
      dos.files->Delete(AT_FDCWD, path);
    }
    close(fd);
  }
  closedir(dir);
}

// Locks a new temporary file; false when another process's clean-up took it
// away first (it is then no longer linked). A host that cannot lock leaves
// the file unlocked.
bool LockNewTemp(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return true;
  }
  struct stat info;
  return fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// Random bytes for a temporary file's name, from the kernel: a random
// device and a generator seeded from it, made for each file, cost a run
// more than writing a small bulletin (the device's set-up probes the
// processor).
std::array<unsigned char, kTempSuffix> RandomBytes() {
  std::array<unsigned char, kTempSuffix> bytes;
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t r = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  if (got < bytes.size()) {  // no getrandom: the C++ library's device
    std::random_device device;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  return bytes;
}

// Creates and locks a temporary file for `target`, readable and writable by
// this user alone until it gets its final permissions; its descriptor, or -1
// with errno set.
int CreateTemp(Dos& dos, const std::string& target, std::string* tempPath) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string path = FolderOf(target) + TempPrefix(target);
    for (unsigned char byte : RandomBytes()) path += kTempLetters[byte % kTempLetters.size()];
    int fd = dos.files->Open(AT_FDCWD, path, O_WRONLY | O_CREAT | O_EXCL, 0600, nullptr);
    if (fd < 0 && errno != EEXIST) return -1;
    if (fd < 0) continue;
    if (LockNewTemp(fd)) {
      *tempPath = std::move(path);
      return fd;
    }
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Refuses an old file this process may not replace although its owner-write
// bit is set: one it cannot write, or one in a sticky folder (such as /tmp)
// that belongs to another user.
DosStatus CheckReplaceable(Dos& dos, const std::string& target) {
  struct stat file, folder;
  if (lstat(target.c_str(), &file) != 0) return 0;  // a new file
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return DosFailFromErrno(dos);
  const uid_t user = geteuid();
  if (user != 0 && stat(FolderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
      file.st_uid != user && folder.st_uid != user) {
    return DosFail(dos, kDosAccessDenied, EPERM);
  }
  return 0;
}

// The file `name` is written to in the end, or the status that refuses it.
DosStatus ReplacementTarget(Dos& dos, std::string_view name, std::string* target) {
  ResolvedName resolved;
  DosStatus status = DosCreatableName(dos, name, &resolved);
  if (status == 0) status = DosLinkTarget(dos, AT_FDCWD, resolved.hostPath, target);
  return status != 0 ? status : CheckReplaceable(dos, *target);
}

// The file the host name `path` is written to in the end, or the status
// that refuses it: the checks DosCreatableName makes, without DOS's rules
// for the name.
DosStatus HostReplacementTarget(Dos& dos, const std::string& path, std::string* target) {
  if (path.empty() || path.size() > kDosNameLimit) return DosFail(dos, kDosFileNotFound, ENOENT);
  DosStatus status = DosLinkTarget(dos, AT_FDCWD, path, target);
  if (status != 0) return status;
  struct stat info;
  if (stat(FolderOf(*target).empty() ? "." : FolderOf(*target).c_str(), &info) != 0) {
    return DosFailFromErrno(dos);
  }
  if (lstat(target->c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return DosFail(dos, kDosAccessDenied, EISDIR);
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) {
      return DosFail(dos, kDosAccessDenied, EACCES);
    }
  } else if (errno != ENOENT) {
    return DosFailFromErrno(dos);
  }
  return CheckReplaceable(dos, *target);
}

// Reads up to `n` bytes into `data`, as many as there are; -1 on an error.
ssize_t ReadUpTo(int fd, char* data, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, data + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

// Whether the files `a` and `b` hold the same bytes: files of two lengths
// are told apart without reading them, and the blocks are not zeroed first.
bool SameBytes(const std::string& a, const std::string& b) {
  const int first = open(a.c_str(), O_RDONLY | O_CLOEXEC);
  const int second = first < 0 ? -1 : open(b.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat x, y;  // read only once fstat has filled them
  bool same = second >= 0 && fstat(first, &x) == 0 && fstat(second, &y) == 0 &&
              S_ISREG(x.st_mode) && S_ISREG(y.st_mode) && x.st_size == y.st_size;
  constexpr size_t kBlock = 256 * 1024;
  const auto one = std::make_unique_for_overwrite<char[]>(same ? kBlock : 0);
  const auto two = std::make_unique_for_overwrite<char[]>(same ? kBlock : 0);
  while (same) {
    const ssize_t got = ReadUpTo(first, one.get(), kBlock);
    same = got >= 0 && ReadUpTo(second, two.get(), kBlock) == got &&
           std::memcmp(one.get(), two.get(), static_cast<size_t>(got)) == 0;
    if (got < static_cast<ssize_t>(kBlock)) break;
  }
  if (second >= 0) close(second);
  if (first >= 0) close(first);
  return same;
}

// The process's umask, left as it is: read from the kernel's status of the
// process (one read; a stream and its locale cost more than the rest of
// making a small file), else set and put back.
mode_t CurrentUmask() {
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char status[4096];
    const ssize_t got = ReadUpTo(fd, status, sizeof status - 1);
    close(fd);
    if (got > 0) {
      status[got] = '\0';
      if (const char* line = std::strstr(status, "\nUmask:")) {
        return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8));
      }
    }
  }
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Gives the new file the old one's owner, group and permission bits, before
// anything is written to it, so that no one else may read it meanwhile; a
// file new to its folder gets what a created file gets (the umask applies).
void TakeOldOwnership(int fd, const DosReplacement& r) {
  if (!r.targetExists) {
    fchmod(fd, 0666 & ~CurrentUmask());
    return;
  }
  // Owner first: a change of owner clears the set-ID bits. A process that
  // may not give the file away may still give it a group it belongs to.
  if (fchown(fd, r.targetOwner, r.targetGroup) != 0) {
    [[maybe_unused]] int ignored = fchown(fd, static_cast<uid_t>(-1), r.targetGroup);
  }
  fchmod(fd, r.targetMode);
}

// Makes the renames of a folder durable, as far as the host lets.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

namespace {

// DosBeginReplace once the target is known.
DosStatus BeginReplacing(Dos& dos, DosReplacement& r) {
  DosStatus status = 0;
  struct stat info;
  if (lstat(r.targetPath.c_str(), &info) == 0) {
    // A link put in the target's place since the check is not followed.
    if (S_ISLNK(info.st_mode)) return DosFail(dos, kDosAccessDenied, ELOOP);
    r.targetExists = true;
    r.targetMode = info.st_mode & 07777;
    r.targetOwner = info.st_uid;
    r.targetGroup = info.st_gid;
  }
  RemoveStaleTemps(dos, r.targetPath);
  // The lock marks the file as in use for other processes' clean-up; it
  // lasts while `lockFd` is open, whatever becomes of the handle.
  r.lockFd = CreateTemp(dos, r.targetPath, &r.tempPath);
  if (r.lockFd < 0) return DosFailFromErrno(dos);
  TakeOldOwnership(r.lockFd, r);
  int writeFd = fcntl(r.lockFd, F_DUPFD_CLOEXEC, 0);
  if (writeFd < 0) {
    status = DosFailFromErrno(dos);
    DosAbandonReplace(dos, r);
    return status;
  }
  r.handle = DosAdoptFd(dos, writeFd);
  return 0;
}

// DosCheckReplace once the target is known.
DosStatus CheckFolder(Dos& dos, const std::string& target) {
  const std::string folder = FolderOf(target);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
    return DosFailFromErrno(dos);
  }
  return 0;
}

}  // namespace

DosStatus DosBeginReplace(Dos& dos, std::string_view name, DosReplacement* replacement) {
  *replacement = DosReplacement{};
  DosStatus status = ReplacementTarget(dos, name, &replacement->targetPath);
  return status != 0 ? status : BeginReplacing(dos, *replacement);
}

DosStatus DosBeginHostReplace(Dos& dos, const std::string& path, DosReplacement* replacement) {
  *replacement = DosReplacement{};
  DosStatus status = HostReplacementTarget(dos, path, &replacement->targetPath);
  return status != 0 ? status : BeginReplacing(dos, *replacement);
}

DosStatus DosCheckReplace(Dos& dos, std::string_view name) {
  std::string target;
  DosStatus status = ReplacementTarget(dos, name, &target);
  return status != 0 ? status : CheckFolder(dos, target);
}

DosStatus DosCheckHostReplace(Dos& dos, const std::string& path) {
  std::string target;
  DosStatus status = HostReplacementTarget(dos, path, &target);
  return status != 0 ? status : CheckFolder(dos, target);
}

bool DosReplacementUnchanged(const DosReplacement& r) {
  return r.targetExists && !r.tempPath.empty() && SameBytes(r.tempPath, r.targetPath);
}

DosStatus DosFinishReplace(Dos& dos, DosReplacement& r) {
  DosStatus status = DosCommitFile(dos, r.handle);
  const int reason = dos.lastError;
  const DosStatus closed = DosCloseReporting(dos, r.handle);
  r.handle = 0;
  if (status != 0) {
    dos.lastError = reason;  // the first failure is the one to report
  } else {
    status = closed;
  }
  if (status != 0) DosAbandonReplace(dos, r);
  return status;
}

DosStatus DosCommitReplace(Dos& dos, DosReplacement& r, std::vector<std::string>* folders) {
  if (dos.files->Rename(r.tempPath, r.targetPath) != 0) {
    DosStatus status = DosFailFromErrno(dos);
    DosAbandonReplace(dos, r);
    return status;
  }
  r.tempPath.clear();
  std::string folder = FolderOf(r.targetPath);
  if (folders == nullptr) {
    SyncFolder(folder);
  } else if (std::find(folders->begin(), folders->end(), folder) == folders->end()) {
    folders->push_back(std::move(folder));
  }
  DosAbandonReplace(dos, r);  // releases the lock; nothing is left to remove
  return 0;
}

void DosSyncFolders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) SyncFolder(folder);
}

void DosAbandonReplace(Dos& dos, DosReplacement& r) {
  if (r.handle != 0) DosClose(dos, r.handle);
  r.handle = 0;
  if (!r.tempPath.empty()) dos.files->Delete(AT_FDCWD, r.tempPath);
  r.tempPath.clear();
  // Only the lock is released here: the data went through `handle`.
  if (r.lockFd >= 0) close(r.lockFd);
  r.lockFd = -1;
}

bool DosSameFile(const Dos& dos, std::string_view a, std::string_view b) {
  // A name too long to take whole reaches no file at all.
  if (!FitsDosName(a) || !FitsDosName(b)) return false;
  ResolvedName ra, rb;
  if (ResolveDosName(dos, CutDosName(a, kDosNameLimit), &ra) != 0 ||
      ResolveDosName(dos, CutDosName(b, kDosNameLimit), &rb) != 0) {
    // Folders that do not exist yet: only the names tell.
    return EqualsIgnoringCase(a, b);
  }
  std::string ta, tb;
  DosFollowLinks(AT_FDCWD, ra.hostPath, &ta, false);
  DosFollowLinks(AT_FDCWD, rb.hostPath, &tb, false);
  struct stat ia, ib;
  if (stat(ta.c_str(), &ia) == 0 && stat(tb.c_str(), &ib) == 0) return SameInode(ia, ib);
  // A file still to be made is the same as another one in its folder when
  // the names differ only in case, as DOS finds names.
  return stat(FolderOf(ta).c_str(), &ia) == 0 && stat(FolderOf(tb).c_str(), &ib) == 0 &&
         SameInode(ia, ib) && EqualsIgnoringCase(LeafOf(ta), LeafOf(tb));
}

DosStatus DosTargetPath(const Dos& dos, std::string_view name, std::string* target) {
  if (!FitsDosName(name)) return kDosPathNotFound;
  ResolvedName resolved;
  const DosStatus status = ResolveDosName(dos, name, &resolved);
  if (status != 0) return status;
  return DosFollowLinks(AT_FDCWD, resolved.hostPath, target, false) == 0 ? 0 : kDosPathNotFound;
}

void DosRemoveStaleTemps(Dos& dos, std::string_view name) {
  ResolvedName resolved;
  std::string target;
  if (!FitsDosName(name) || ResolveDosName(dos, name, &resolved) != 0 || resolved.isDirectory ||
      DosFollowLinks(AT_FDCWD, resolved.hostPath, &target) != 0) {
    return;
  }
  RemoveStaleTemps(dos, target);
}
