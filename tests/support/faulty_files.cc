#include "tests/support/faulty_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

bool FaultyFiles::Fails(HostCall call) {
  const int count = ++calls_[static_cast<size_t>(call)];
  if (call != failCall_ || count != failAt_) return false;
  errno = error_;
  return true;
}

size_t FaultyFiles::Allowed(HostCall call, size_t count) const {
  return call == cutCall_ && Calls(call) == cutAt_ ? std::min(count, keep_) : count;
}

bool FaultyFiles::BeyondLimit(int fd, size_t* count) const {
  if (sizeLimit_ == UINT64_MAX) return false;
  // Where the write goes; a descriptor opened to append writes at the end.
  struct stat info;
  const off_t at = (fcntl(fd, F_GETFL) & O_APPEND) == 0 ? lseek(fd, 0, SEEK_CUR)
                   : fstat(fd, &info) == 0              ? info.st_size
                                                        : -1;
  const uint64_t position = at < 0 ? 0 : static_cast<uint64_t>(at);
  if (position >= sizeLimit_) return true;
  *count = std::min<uint64_t>(*count, sizeLimit_ - position);
  return false;
}

int FaultyFiles::Open(int folderFd, const std::string& path, int flags, mode_t mode,
                      uint64_t* size) {
  if (Fails((flags & O_CREAT) ? HostCall::kCreate : HostCall::kOpen)) return -1;
  return base_.Open(folderFd, path, flags, mode, size);
}

ssize_t FaultyFiles::Read(int fd, char* data, size_t count) {
  if (Fails(HostCall::kRead)) return -1;
  const size_t allowed = Allowed(HostCall::kRead, count);
  return allowed == 0 && count > 0 ? 0 : base_.Read(fd, data, allowed);
}

ssize_t FaultyFiles::Write(int fd, const char* data, size_t count) {
  if (Fails(HostCall::kWrite)) return -1;
  size_t allowed = Allowed(HostCall::kWrite, count);
  if (BeyondLimit(fd, &allowed)) {
    errno = EFBIG;
    return -1;
  }
  if (freeSpace_ == 0 && count > 0) {
    errno = ENOSPC;
    return -1;
  }
  allowed = std::min<uint64_t>(allowed, freeSpace_);
  const ssize_t put = allowed == 0 && count > 0 ? 0 : base_.Write(fd, data, allowed);
  if (put > 0 && freeSpace_ != UINT64_MAX) freeSpace_ -= static_cast<uint64_t>(put);
  return put;
}

int FaultyFiles::Truncate(int fd, uint64_t length) {
  if (Fails(HostCall::kTruncate)) return -1;
  struct stat info;
  const uint64_t before = fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : length;
  const int result = base_.Truncate(fd, length);
  if (result == 0 && freeSpace_ != UINT64_MAX && before > length) freeSpace_ += before - length;
  return result;
}

int FaultyFiles::Sync(int fd) { return Fails(HostCall::kSync) ? -1 : base_.Sync(fd); }

int FaultyFiles::Close(int fd) {
  if (!Fails(HostCall::kClose)) return base_.Close(fd);
  const int error = errno;
  base_.Close(fd);
  errno = error;
  return -1;
}

int FaultyFiles::Rename(int fromFd, const std::string& from, int toFd, const std::string& to) {
  return Fails(HostCall::kRename) ? -1 : base_.Rename(fromFd, from, toFd, to);
}

int FaultyFiles::Delete(int folderFd, const std::string& path) {
  return Fails(HostCall::kDelete) ? -1 : base_.Delete(folderFd, path);
}
