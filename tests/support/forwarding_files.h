// The host's file calls passed on to another HostFiles (the real ones by
// default): a test double overrides only the calls it watches or changes.
#ifndef ORVO_TESTS_SUPPORT_FORWARDING_FILES_H_
#define ORVO_TESTS_SUPPORT_FORWARDING_FILES_H_

#include <string>

#include "dos/host_files.h"

class ForwardingFiles : public HostFiles {
 public:
  explicit ForwardingFiles(HostFiles& base = PosixFiles()) : base_(base) {}

  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override {
    return base_.Open(folderFd, path, flags, mode, size);
  }
  ssize_t Read(int fd, char* data, size_t count) override { return base_.Read(fd, data, count); }
  ssize_t Write(int fd, const char* data, size_t count) override {
    return base_.Write(fd, data, count);
  }
  int Sync(int fd) override { return base_.Sync(fd); }
  int Close(int fd) override { return base_.Close(fd); }
  int Rename(int fromFd, const std::string& from, int toFd, const std::string& to) override {
    return base_.Rename(fromFd, from, toFd, to);
  }
  int Delete(int folderFd, const std::string& path) override {
    return base_.Delete(folderFd, path);
  }
  int Truncate(int fd, uint64_t length) override { return base_.Truncate(fd, length); }

 private:
  HostFiles& base_;
};

#endif  // ORVO_TESTS_SUPPORT_FORWARDING_FILES_H_
