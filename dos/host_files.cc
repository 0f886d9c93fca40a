#include "dos/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

class PosixHostFiles final : public HostFiles {
 public:
  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override {
    // Non-blocking, so that a FIFO put in a file's place cannot stop the run.
    int fd = openat(folderFd, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
      // A FIFO without a reader refuses a non-blocking write open.
      if (errno == ENXIO) errno = EACCES;
      return -1;
    }
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
      const int error = known ? EACCES : errno;
      close(fd);
      errno = error;
      return -1;
    }
    if (size != nullptr) *size = static_cast<uint64_t>(info.st_size);
    // Of the status flags only O_APPEND was asked for; O_NONBLOCK goes,
    // unless asked for too.
    if ((flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags & O_APPEND);
    return fd;
  }
  int OpenListed(int folderFd, const std::string& path, int flags) override {
    return openat(folderFd, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  }
  ssize_t Read(int fd, char* data, size_t count) override { return read(fd, data, count); }
  ssize_t Write(int fd, const char* data, size_t count) override { return write(fd, data, count); }
  int Sync(int fd) override { return fsync(fd); }
  int Close(int fd) override { return close(fd); }
  int Rename(int fromFd, const std::string& from, int toFd, const std::string& to) override {
    return renameat(fromFd, from.c_str(), toFd, to.c_str());
  }
  int Truncate(int fd, uint64_t length) override {
    const off_t at = static_cast<off_t>(length);
    return ftruncate(fd, at) == 0 && lseek(fd, at, SEEK_SET) == at ? 0 : -1;
  }
  int Delete(int folderFd, const std::string& path) override {
    return unlinkat(folderFd, path.c_str(), 0);
  }
};

}  // namespace

HostFiles& PosixFiles() {
  static PosixHostFiles files;
  return files;
}
