/*
 * Runs the DOS file services on host descriptors. A name is cut, resolved against the drives and
 * walked to a DosPlace, an open folder with a leaf name; the checks and the open or delete then
 * work relative to that folder. An opened descriptor goes into dos.handleFds, where the read,
 * write, commit, cut and close services find it through DosHandleFd. ResolveDosName only returns a
 * status, which its callers record with DosFail, while a status from DosWalkTo is passed on as it
 * is.
 */
#include "dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_path.h"
#include "dos/dos_walk.h"

namespace {

constexpr DosHandle kFirstHandle = 1;  // 0 is no handle: callers keep it for "none open"

// Tests the owner's bit alone, not what the running user may do: mode 0444 is read-only even for
// root, 0644 is not.
bool IsReadOnly(unsigned mode) { return (mode & S_IWUSR) == 0; }

// Takes the first free slot, so the number of a closed handle soon names another file. With
// handleFds {5, -1, 7} a new descriptor goes into slot 1 and gets handle 2; without a free slot it
// is appended.
DosHandle AddHandle(Dos& dos, int fd) {
  for (size_t slot = 0; slot < dos.handleFds.size(); ++slot) {
    if (dos.handleFds[slot] < 0) {
      dos.handleFds[slot] = fd;
      return static_cast<DosHandle>(slot + kFirstHandle);
    }
  }
  dos.handleFds.push_back(fd);
  return static_cast<DosHandle>(dos.handleFds.size() - 1 + kFirstHandle);
}

int OpenFlags(int access) {
  // Only the two low bits choose the mode, and a value of 3 there opens for reading, like 0.
  switch (access & 3) {
    case kDosWrite:
      return O_WRONLY;
    case kDosReadWrite:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

// Where DosDelete would delete, or the status it refuses it with. A
// symbolic link is deleted itself, whatever it leads to: its folder alone
// decides.
DosStatus DeletablePlace(Dos& dos, std::string_view name, DosPlace* place) {
  name = CutDosName(name, kDosNameLimit);
  if (name.empty()) return DosFail(dos, kDosFileNotFound);
  ResolvedName resolved;
  DosStatus status = ResolveDosName(dos, name, &resolved);
  if (status != 0) return DosFail(dos, status);
  if (!resolved.leafFound) return DosFail(dos, kDosFileNotFound);
  if (resolved.leaf.empty()) return DosFail(dos, kDosAccessDenied);
  status = DosWalkTo(dos, AT_FDCWD, resolved.hostPath, DosWalkLeaf::kKeep, place);
  if (status != 0) return status;
  struct stat info;
  if (fstatat(place->folder.Get(), place->leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosFailFromErrno(dos);
  }
  // A link passes before the mode tests, since its own bits say nothing about deleting it. A
  // folder or device is refused, and so is a regular file of mode 0444.
  if (!S_ISLNK(info.st_mode) && (!S_ISREG(info.st_mode) || IsReadOnly(info.st_mode))) {
    return DosFail(dos, kDosAccessDenied);
  }
  return 0;
}

// What a file at `place` is, not following a link: false with errno set
// when there is nothing there.
bool LookAtPlace(const DosPlace& place, struct stat* info) {
  return fstatat(place.folder.Get(), place.leaf.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

// Handles count from 1, so handle 3 reads slot 2. Handle 0, a number past the table and a closed
// slot all give -1, which callers test for before they use the descriptor.
int DosHandleFd(const Dos& dos, DosHandle handle) {
  if (handle < kFirstHandle) return -1;
  size_t slot = handle - kFirstHandle;
  return slot < dos.handleFds.size() ? dos.handleFds[slot] : -1;
}

// Creates nothing: a leaf that does not exist yet passes just as a writable regular file does.
// `resolved` may be filled even when a later check refuses the name, but `place` is set only on
// success.
DosStatus DosCreatableName(Dos& dos, std::string_view name, ResolvedName* resolved,
                           DosPlace* place) {
  name = CutDosName(name, kDosNameLimit);
  if (name.empty()) return DosFail(dos, kDosFileNotFound);
  DosStatus status = ResolveDosName(dos, name, resolved);
  if (status != 0) return DosFail(dos, status);
  DosPlace reached;
  status = DosWalkTo(dos, AT_FDCWD, resolved->hostPath, DosWalkLeaf::kFollow, &reached);
  if (status != 0) return status;
  struct stat info;
  // EISDIR is given outright, because status 5 alone would be recorded as EACCES and the message
  // would speak of permissions.
  if (resolved->isDirectory || reached.leaf == ".") return DosFail(dos, kDosAccessDenied, EISDIR);
  if (LookAtPlace(reached, &info)) {
    if (S_ISDIR(info.st_mode)) return DosFail(dos, kDosAccessDenied, EISDIR);
    if (!S_ISREG(info.st_mode) || IsReadOnly(info.st_mode)) return DosFail(dos, kDosAccessDenied);
  } else if (errno != ENOENT) {
    return DosFailFromErrno(dos);
  }
  if (place != nullptr) *place = std::move(reached);
  return 0;
}

DosStatus DosOpen(Dos& dos, std::string_view name, int access, DosHandle* handle) {
  name = CutDosName(name, kDosNameLimit);
  if (name.empty()) return DosFail(dos, kDosFileNotFound);
  *handle = 0;
  ResolvedName resolved;
  DosStatus status = ResolveDosName(dos, name, &resolved);
  if (status != 0) return DosFail(dos, status);
  DosPlace place;
  status = DosWalkTo(dos, AT_FDCWD, resolved.hostPath, DosWalkLeaf::kFollow, &place);
  if (status != 0) return status;
  struct stat info;
  if (!LookAtPlace(place, &info)) {
    return errno == ENOENT ? DosFail(dos, kDosFileNotFound) : DosFailFromErrno(dos);
  }
  // The kind is checked before the open, since opening a FIFO for reading would wait for a writer.
  if (!S_ISREG(info.st_mode)) return DosFail(dos, kDosAccessDenied);
  int flags = OpenFlags(access);
  // The host would let root write to a 0444 file, so the bit is tested here; reading such a file
  // is allowed.
  if (flags != O_RDONLY && IsReadOnly(info.st_mode)) return DosFail(dos, kDosAccessDenied);
  // A link put in the target's place since the walk is not followed.
  int fd = dos.files->Open(place.folder.Get(), place.leaf, flags | O_NOFOLLOW, 0, nullptr);
  if (fd < 0) return DosFailFromErrno(dos);
  *handle = AddHandle(dos, fd);
  return 0;
}

void DosClose(Dos& dos, DosHandle handle) {
  // Reports nothing, so the reason of an earlier failure stays.
  const int reason = dos.lastError;
  // DosFailureText uses the link name together with the reason, and a failing close would clear
  // it, so both are saved and put back.
  std::string link = std::move(dos.refusedLink);
  DosCloseReporting(dos, handle);
  dos.lastError = reason;
  dos.refusedLink = std::move(link);
}

DosStatus DosCloseReporting(Dos& dos, DosHandle handle) {
  int fd = DosHandleFd(dos, handle);
  if (fd < 0) return DosFail(dos, kDosInvalidHandle);
  // The slot is freed before the close, so a second close of this handle gives kDosInvalidHandle
  // instead of closing a descriptor number the host may have given out again.
  dos.handleFds[handle - kFirstHandle] = -1;
  // The descriptor is released even when the close reports a failure.
  if (dos.files->Close(fd) != 0) return DosFailFromErrno(dos);
  return 0;
}

DosStatus DosCommitFile(Dos& dos, DosHandle handle) {
  int fd = DosHandleFd(dos, handle);
  if (fd < 0) return DosFail(dos, kDosInvalidHandle);
  if (dos.files->Sync(fd) != 0) return DosFailFromErrno(dos);
  return 0;
}

// The handle table takes the descriptor over: DosClose will close it, so the caller must not.
DosHandle DosAdoptFd(Dos& dos, int fd) { return AddHandle(dos, fd); }

void DosReadBlock(Dos& dos, DosHandle handle, std::string& buffer, size_t count, size_t* bytesRead,
                  DosStatus* status) {
  if (count == 0) return;
  int fd = DosHandleFd(dos, handle);
  if (fd < 0) {
    *bytesRead = 0;
    *status = DosFail(dos, kDosInvalidHandle);
    return;
  }
  // The buffer never shrinks, and after a short read older bytes may follow the new ones, so
  // callers must go by `bytesRead`, not by the buffer's size.
  if (buffer.size() < count) buffer.resize(count);
  size_t done = 0;
  while (done < count) {
    ssize_t got = dos.files->Read(fd, buffer.data() + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *bytesRead = 0;
      // A handle opened for writing only: DOS denies the access.
      *status = errno == EBADF ? DosFail(dos, kDosAccessDenied, EBADF) : DosFailFromErrno(dos);
      return;
    }
    // End of file. With a count of 100 and reads of 60, 20 and 0, `bytesRead` is 80 and the status
    // kDosShortTransfer; `lastError` is not touched, as this is no host failure.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  *bytesRead = done;
  *status = done == count ? 0 : kDosShortTransfer;
}

ssize_t DosReadOnce(Dos& dos, DosHandle handle, char* data, size_t count) {
  const int fd = DosHandleFd(dos, handle);
  if (fd < 0) {
    DosFail(dos, kDosInvalidHandle);
    return -1;
  }
  ssize_t got;
  do {
    got = dos.files->Read(fd, data, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) DosFailFromErrno(dos);
  return got;
}

void DosWriteString(Dos& dos, DosHandle handle, std::string_view text, size_t* bytesWritten,
                    DosStatus* status) {
  if (text.empty()) return;
  int fd = DosHandleFd(dos, handle);
  if (fd < 0) {
    *bytesWritten = 0;
    *status = DosFail(dos, kDosInvalidHandle);
    return;
  }
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = dos.files->Write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // Unlike a failed read, which reports 0 bytes, this keeps what got out: if 4096 of 10000 bytes
    // are written before ENOSPC, `bytesWritten` is 4096. Taking a result of 0 as a full disk also
    // keeps the loop from repeating without progress.
    if (put <= 0) {
      // A full disk (or file size limit) is a short write, as on DOS.
      const int error = put == 0 ? ENOSPC : errno;
      const bool full = error == ENOSPC || error == EFBIG || error == EDQUOT;
      *bytesWritten = done;
      *status = full             ? DosFail(dos, kDosShortTransfer, error)
                : error == EBADF ? DosFail(dos, kDosAccessDenied, EBADF)  // opened for reading only
                                 : DosFailFromErrno(dos);
      return;
    }
    done += static_cast<size_t>(put);
  }
  *bytesWritten = done;
  *status = 0;
}

DosStatus DosCutFile(Dos& dos, DosHandle handle, uint64_t length) {
  int fd = DosHandleFd(dos, handle);
  if (fd < 0) return DosFail(dos, kDosInvalidHandle);
  if (dos.files->Truncate(fd, length) != 0) return DosFailFromErrno(dos);
  return 0;
}

// A failure gives 0 as an empty file does, and `lastError` is not set, so the result cannot tell
// the two apart.
uint64_t DosFileLength(Dos& dos, DosHandle handle) {
  struct stat info;
  int fd = DosHandleFd(dos, handle);
  if (fd < 0 || fstat(fd, &info) != 0) return 0;
  return static_cast<uint64_t>(info.st_size);
}

DosStatus DosDelete(Dos& dos, std::string_view name) {
  DosPlace place;
  DosStatus status = DeletablePlace(dos, name, &place);
  if (status != 0) return status;
  if (dos.files->Delete(place.folder.Get(), place.leaf) != 0) return DosFailFromErrno(dos);
  return 0;
}

DosStatus DosCheckDelete(Dos& dos, std::string_view name) {
  DosPlace place;
  DosStatus status = DeletablePlace(dos, name, &place);
  if (status != 0) return status;
  // Deleting an entry changes its folder, so the folder must allow writing and searching.
  // DosDelete has no such test, because there the host's own delete reports the refusal.
  if (faccessat(place.folder.Get(), ".", W_OK | X_OK, 0) != 0) return DosFailFromErrno(dos);
  return 0;
}
