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
#include "dos/dos_identity.h"
#include "dos/dos_link.h"
#include "dos/dos_path.h"
#include "dos/dos_walk.h"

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
int OpenFoundTemp(int folderFd, const char* name) {
  constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  int fd = openat(folderFd, name, O_RDWR | kFlags);
  return fd >= 0 ? fd : openat(folderFd, name, O_RDONLY | kFlags);
}

// Removes the temporary files for `target` in the folder open as
// `folderFd` that no process holds locked: regular files of this user's,
// each only while the name still is the file that was locked. Nothing else
// is opened.
void RemoveStaleTemps(Dos& dos, int folderFd, const std::string& target) {
  const std::string prefix = TempPrefix(target);
  const int listFd = DosReadableFolder(folderFd);
  DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
  if (dir == nullptr) {
    if (listFd >= 0) close(listFd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    if (!IsTempName(entry->d_name, prefix)) continue;
    struct stat found;
    if (fstatat(folderFd, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(found.st_mode) || found.st_uid != geteuid()) {
      continue;
    }
    int fd = OpenFoundTemp(folderFd, entry->d_name);
    if (fd < 0) continue;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && SameInode(held, found) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameInode(held, named)) {
      dos.files->Delete(folderFd, entry->d_name);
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

// Creates and locks the temporary file of `r`, in the target's folder,
// readable and writable by this user alone until it is complete; its
// descriptor (open for reading too, so that it can be compared with the
// old file), or -1 with errno set.
int CreateTemp(Dos& dos, DosReplacement& r) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string name = TempPrefix(r.targetName);
    for (unsigned char byte : RandomBytes()) name += kTempLetters[byte % kTempLetters.size()];
    int fd = dos.files->Open(r.folderFd, name, O_RDWR | O_CREAT | O_EXCL, 0600, nullptr);
    if (fd < 0 && errno != EEXIST) return -1;
    if (fd < 0) continue;
    if (LockNewTemp(fd)) {
      r.tempName = std::move(name);
      r.tempPath = FolderOf(r.targetPath) + r.tempName;
      return fd;
    }
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Takes the place a walk reached as the replacement's target: its folder
// open for reading where it can be (a folder is flushed through such a
// descriptor), else as the walk left it.
void TakeTarget(DosReplacement& r, DosPlace& place) {
  const int readable = DosReadableFolder(place.folder.Get());
  r.folderFd = readable >= 0 ? readable : place.folder.Release();
  r.targetName = place.leaf;
  r.targetPath = place.Path();
}

// Refuses an old file this process may not replace although its owner-write
// bit is set: one it cannot write, or one in a sticky folder (such as /tmp)
// that belongs to another user.
DosStatus CheckReplaceable(Dos& dos, const DosReplacement& r) {
  struct stat file, folder;
  if (fstatat(r.folderFd, r.targetName.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
    return 0;  // a new file
  }
  if (faccessat(r.folderFd, r.targetName.c_str(), W_OK, AT_EACCESS) != 0) {
    return DosFailFromErrno(dos);
  }
  const uid_t user = geteuid();
  if (user != 0 && fstat(r.folderFd, &folder) == 0 && (folder.st_mode & S_ISVTX) &&
      file.st_uid != user && folder.st_uid != user) {
    return DosFail(dos, kDosAccessDenied, EPERM);
  }
  return 0;
}

// The file `name` is written to in the end, or the status that refuses it.
DosStatus ReplacementTarget(Dos& dos, std::string_view name, DosReplacement* r) {
  ResolvedName resolved;
  DosPlace place;
  DosStatus status = DosCreatableName(dos, name, &resolved, &place);
  if (status != 0) return status;
  TakeTarget(*r, place);
  return CheckReplaceable(dos, *r);
}

// The file the host name `path` is written to in the end, or the status
// that refuses it: the checks DosCreatableName makes, without DOS's rules
// for the name.
DosStatus HostReplacementTarget(Dos& dos, const std::string& path, DosReplacement* r, int startFd,
                                std::string_view startPath) {
  if (path.empty() || path.size() > kDosNameLimit) return DosFail(dos, kDosFileNotFound, ENOENT);
  DosPlace place;
  DosStatus status = DosWalkTo(dos, startFd, path, DosWalkLeaf::kFollow, &place, startPath);
  if (status != 0) return status;
  if (place.leaf == ".") return DosFail(dos, kDosAccessDenied, EISDIR);
  struct stat info;
  if (fstatat(place.folder.Get(), place.leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(info.st_mode)) return DosFail(dos, kDosAccessDenied, EISDIR);
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) {
      return DosFail(dos, kDosAccessDenied, EACCES);
    }
  } else if (errno != ENOENT) {
    return DosFailFromErrno(dos);
  }
  TakeTarget(*r, place);
  return CheckReplaceable(dos, *r);
}

// Reads up to `n` bytes into `data`, as many as there are; -1 on an error.
// At `offset` when it is not negative, else from the file's offset.
ssize_t ReadUpTo(int fd, char* data, size_t n, off_t offset = -1) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = offset < 0 ? read(fd, data + got, n - got)
                                 : pread(fd, data + got, n - got, offset + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

// Opens the old file again, for the comparison: never following a link,
// never waiting on a FIFO or device, and only when it is still the regular
// file that was judged when the replacement began; -1 otherwise.
int ReopenTarget(Dos& dos, const DosReplacement& r) {
  uint64_t size = 0;
  const int fd =
      dos.files->Open(r.folderFd, r.targetName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0, &size);
  struct stat info;
  if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == r.targetDevice &&
      info.st_ino == r.targetInode) {
    return fd;
  }
  if (fd >= 0) close(fd);
  return -1;
}

// Whether the temporary file holds the old file's bytes: files of two
// lengths are told apart without reading them, and the blocks are not
// zeroed first.
bool SameBytes(Dos& dos, const DosReplacement& r) {
  const int old = ReopenTarget(dos, r);
  struct stat x, y;  // read only once fstat has filled them
  bool same = old >= 0 && fstat(old, &x) == 0 && fstat(r.lockFd, &y) == 0 && x.st_size == y.st_size;
  constexpr size_t kBlock = 256 * 1024;
  const auto one = std::make_unique_for_overwrite<char[]>(same ? kBlock : 0);
  const auto two = std::make_unique_for_overwrite<char[]>(same ? kBlock : 0);
  for (off_t at = 0; same; at += static_cast<off_t>(kBlock)) {
    const ssize_t got = ReadUpTo(old, one.get(), kBlock);
    same = got >= 0 && ReadUpTo(r.lockFd, two.get(), kBlock, at) == got &&
           std::memcmp(one.get(), two.get(), static_cast<size_t>(got)) == 0;
    if (got < static_cast<ssize_t>(kBlock)) break;
  }
  if (old >= 0) close(old);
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

// Gives the complete new file the old one's owner, group and permission
// bits (until then it was its user's alone); a file new to its folder gets
// what a created file gets (the umask applies). An owner or group this
// process may not give is left as it is; any other failure is the
// replacement's.
DosStatus TakeOldOwnership(Dos& dos, const DosReplacement& r) {
  const int fd = r.lockFd;
  if (!r.targetExists) {
    return fchmod(fd, 0666 & ~CurrentUmask()) == 0 ? 0 : DosFailFromErrno(dos);
  }
  // Owner first: a change of owner clears the set-ID bits. A process that
  // may not give the file away may still give it a group it belongs to.
  if (fchown(fd, r.targetOwner, r.targetGroup) != 0) {
    if (errno != EPERM) return DosFailFromErrno(dos);
    if (fchown(fd, static_cast<uid_t>(-1), r.targetGroup) != 0 && errno != EPERM) {
      return DosFailFromErrno(dos);
    }
  }
  return fchmod(fd, r.targetMode) == 0 ? 0 : DosFailFromErrno(dos);
}

bool SameFolder(int a, int b) {
  struct stat x, y;
  return fstat(a, &x) == 0 && fstat(b, &y) == 0 && SameInode(x, y);
}

}  // namespace

namespace {

// DosBeginReplace once the target is known.
DosStatus BeginReplacing(Dos& dos, DosReplacement& r) {
  DosStatus status = 0;
  struct stat info;
  if (fstatat(r.folderFd, r.targetName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    // A link put in the target's place since the check is not followed.
    if (S_ISLNK(info.st_mode)) {
      status = DosFail(dos, kDosAccessDenied, ELOOP);
      DosAbandonReplace(dos, r);
      return status;
    }
    r.targetExists = true;
    // Set-ID bits are never a bulletin's: an old file that had them (a
    // hard link to a program, put in its place) does not pass them on.
    r.targetMode = info.st_mode & 07777 & ~(S_ISUID | S_ISGID);
    r.targetOwner = info.st_uid;
    r.targetGroup = info.st_gid;
    r.targetDevice = info.st_dev;
    r.targetInode = info.st_ino;
  }
  RemoveStaleTemps(dos, r.folderFd, r.targetName);
  // The lock marks the file as in use for other processes' clean-up; it
  // lasts while `lockFd` is open, whatever becomes of the handle.
  r.lockFd = CreateTemp(dos, r);
  int writeFd = r.lockFd < 0 ? -1 : fcntl(r.lockFd, F_DUPFD_CLOEXEC, 0);
  if (writeFd < 0) {
    status = DosFailFromErrno(dos);
    DosAbandonReplace(dos, r);
    return status;
  }
  r.handle = DosAdoptFd(dos, writeFd);
  return 0;
}

// DosCheckReplace once the target is known.
DosStatus CheckFolder(Dos& dos, const DosReplacement& r) {
  if (faccessat(r.folderFd, ".", W_OK | X_OK, 0) != 0) return DosFailFromErrno(dos);
  return 0;
}

// Runs `then` on a replacement whose target `find` found; the target's
// folder is let go whatever happens, unless `then` keeps it.
template <typename Find, typename Then>
DosStatus WithTarget(Dos& dos, DosReplacement* r, Find find, Then then) {
  *r = DosReplacement{};
  DosStatus status = find(r);
  if (status == 0) status = then(*r);
  if (status != 0) DosAbandonReplace(dos, *r);
  return status;
}

}  // namespace

DosStatus DosBeginReplace(Dos& dos, std::string_view name, DosReplacement* replacement) {
  return WithTarget(
      dos, replacement, [&](DosReplacement* r) { return ReplacementTarget(dos, name, r); },
      [&](DosReplacement& r) { return BeginReplacing(dos, r); });
}

DosStatus DosBeginHostReplace(Dos& dos, const std::string& path, DosReplacement* replacement,
                              int startFd, std::string_view startPath) {
  return WithTarget(
      dos, replacement,
      [&](DosReplacement* r) { return HostReplacementTarget(dos, path, r, startFd, startPath); },
      [&](DosReplacement& r) { return BeginReplacing(dos, r); });
}

DosStatus DosCheckReplace(Dos& dos, std::string_view name) {
  DosReplacement r;
  const DosStatus status = WithTarget(
      dos, &r, [&](DosReplacement* t) { return ReplacementTarget(dos, name, t); },
      [&](DosReplacement& t) { return CheckFolder(dos, t); });
  DosAbandonReplace(dos, r);
  return status;
}

DosStatus DosCheckHostReplace(Dos& dos, const std::string& path, int startFd,
                              std::string_view startPath) {
  DosReplacement r;
  const DosStatus status = WithTarget(
      dos, &r,
      [&](DosReplacement* t) { return HostReplacementTarget(dos, path, t, startFd, startPath); },
      [&](DosReplacement& t) { return CheckFolder(dos, t); });
  DosAbandonReplace(dos, r);
  return status;
}

bool DosReplacementUnchanged(Dos& dos, const DosReplacement& r) {
  return r.targetExists && !r.tempName.empty() && r.lockFd >= 0 && SameBytes(dos, r);
}

DosStatus DosFinishReplace(Dos& dos, DosReplacement& r) {
  DosStatus status = TakeOldOwnership(dos, r);
  if (status == 0) status = DosCommitFile(dos, r.handle);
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

DosStatus DosCommitReplace(Dos& dos, DosReplacement& r, std::vector<int>* folders) {
  if (dos.files->Rename(r.folderFd, r.tempName, r.folderFd, r.targetName) != 0) {
    DosStatus status = DosFailFromErrno(dos);
    DosAbandonReplace(dos, r);
    return status;
  }
  r.tempName.clear();
  r.tempPath.clear();
  if (folders == nullptr) {
    fsync(r.folderFd);
  } else if (std::none_of(folders->begin(), folders->end(),
                          [&](int fd) { return SameFolder(fd, r.folderFd); })) {
    const int kept = fcntl(r.folderFd, F_DUPFD_CLOEXEC, 0);
    if (kept >= 0) folders->push_back(kept);
  }
  DosAbandonReplace(dos, r);  // releases the lock; nothing is left to remove
  return 0;
}

void DosSyncFolders(std::vector<int>& folders) {
  for (const int fd : folders) {
    fsync(fd);
    close(fd);
  }
  folders.clear();
}

void DosAbandonReplace(Dos& dos, DosReplacement& r) {
  if (r.handle != 0) DosClose(dos, r.handle);
  r.handle = 0;
  if (!r.tempName.empty()) dos.files->Delete(r.folderFd, r.tempName);
  r.tempName.clear();
  r.tempPath.clear();
  // Only the lock is released here: the data went through `handle`.
  if (r.lockFd >= 0) close(r.lockFd);
  r.lockFd = -1;
  if (r.folderFd >= 0) close(r.folderFd);
  r.folderFd = -1;
}

bool DosSameFile(const Dos& dos, std::string_view a, std::string_view b) {
  // A name too long to take whole reaches no file at all.
  if (!FitsDosName(a) || !FitsDosName(b)) return false;
  const DosIdentity ia = DosIdentityOf(dos, a), ib = DosIdentityOf(dos, b);
  // Folders that do not exist yet: only the names tell.
  if (!ia.reached || !ib.reached) return EqualsIgnoringCase(a, b);
  return DosSameIdentity(ia, ib);
}

void DosRemoveStaleTemps(Dos& dos, std::string_view name) {
  ResolvedName resolved;
  DosPlace place;
  if (!FitsDosName(name) || ResolveDosName(dos, name, &resolved) != 0 || resolved.isDirectory ||
      DosWalk(AT_FDCWD, resolved.hostPath, DosWalkLeaf::kFollow, &place) != 0 ||
      place.leaf == ".") {
    return;
  }
  RemoveStaleTemps(dos, place.folder.Get(), place.leaf);
}
