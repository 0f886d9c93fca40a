#include "dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  return OpenRegularFileAt(AT_FDCWD, path, flags, mode);
}

int OpenRegularFileAt(int dirFd, const std::string& path, int flags, mode_t mode, uint64_t* size) {
  // Non-blocking, so that a FIFO put in a file's place cannot stop the run.
  int fd = openat(dirFd, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) {
    // A FIFO without a reader refuses a non-blocking write open.
    if (errno == ENXIO) errno = EACCES;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  if (size != nullptr) *size = static_cast<uint64_t>(info.st_size);
  // Of the status flags only O_APPEND was asked for; O_NONBLOCK goes.
  fcntl(fd, F_SETFL, flags & O_APPEND);
  return fd;
}
