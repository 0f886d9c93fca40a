// The host's file calls that move data or change a folder, behind an
// interface: the DOS services make every such call through the `HostFiles`
// of their `Dos`, so that a test can put a failing disk in its place.
//
// Each call behaves as its POSIX counterpart: a result of -1 (or a count)
// with errno set on failure.
#ifndef ORVO_DOS_HOST_FILES_H_
#define ORVO_DOS_HOST_FILES_H_

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The kinds of call, for counting and failing them; an open with O_CREAT
// is a create.
enum class HostCall { kOpen, kCreate, kRead, kWrite, kSync, kClose, kRename, kDelete, kTruncate };
inline constexpr size_t kHostCallKinds = 9;

class HostFiles {
 public:
  virtual ~HostFiles() = default;

  // Opens `path`, relative to the folder open as `folderFd` (AT_FDCWD: the
  // working directory), with `flags` (and `mode` for a new file), without
  // blocking on a FIFO or device, and keeps the descriptor only when it is a
  // regular file: otherwise -1 with EACCES, as DOS denies access to devices.
  // The descriptor blocks again, unless `flags` ask for O_NONBLOCK. The
  // file's length goes to `size` when given.
  virtual int Open(int folderFd, const std::string& path, int flags, mode_t mode,
                   uint64_t* size) = 0;
  // Opens `path` (as Open does) for reading a file that a listing of its
  // folder has just found a regular one: without Open's second look at its
  // kind, a system call more for every file. The descriptor stays
  // non-blocking; the caller checks what it reads against the listing.
  virtual int OpenListed(int folderFd, const std::string& path, int flags) {
    return Open(folderFd, path, flags | O_NONBLOCK, 0, nullptr);
  }
  virtual ssize_t Read(int fd, char* data, size_t count) = 0;
  virtual ssize_t Write(int fd, const char* data, size_t count) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  // Renames `from` in the folder open as `fromFd` to `to` in `toFd`.
  virtual int Rename(int fromFd, const std::string& from, int toFd, const std::string& to) = 0;
  // Removes `path` (relative to `folderFd`, as for Open).
  virtual int Delete(int folderFd, const std::string& path) = 0;
  // Cuts the open file to `length` bytes and moves its offset there.
  virtual int Truncate(int fd, uint64_t length) = 0;
};

// The real calls. One object serves every Dos; it holds no state.
HostFiles& PosixFiles();

#endif  // ORVO_DOS_HOST_FILES_H_
