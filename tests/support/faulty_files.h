// A disk that fails on request, for tests: wraps the real host calls and
// counts them by kind; it can fail the n-th call of a kind, cut the n-th read
// or write short, or act as a file size limit.
#ifndef ORVO_TESTS_SUPPORT_FAULTY_FILES_H_
#define ORVO_TESTS_SUPPORT_FAULTY_FILES_H_

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/host_files.h"

class FaultyFiles final : public HostFiles {
 public:
  explicit FaultyFiles(HostFiles& base = PosixFiles()) : base_(base) {}

  // The `at`-th call (from 1) of `call` fails with `error` instead of being
  // made; a failing close still releases the descriptor, as the host's does.
  void FailCall(HostCall call, int at, int error = EIO) {
    failCall_ = call;
    failAt_ = at;
    error_ = error;
  }
  // The `at`-th read or write moves at most `keep` bytes (a read of 0 is the
  // end of the file, a write of 0 a disk that took nothing).
  void CutShort(HostCall call, int at, size_t keep) {
    cutCall_ = call;
    cutAt_ = at;
    keep_ = keep;
  }
  // No file grows beyond `bytes`: a write is cut at the limit, and one at
  // the limit fails with EFBIG, as under the host's file size limit.
  void LimitFileSize(uint64_t bytes) { sizeLimit_ = bytes; }
  // A disk with `bytes` free, shared by every file written through this
  // object: a write is cut where the space ends, and one that finds none
  // fails with ENOSPC; a cut file gives its bytes back.
  void LimitFreeSpace(uint64_t bytes) { freeSpace_ = bytes; }

  int Calls(HostCall call) const { return calls_[static_cast<size_t>(call)]; }

  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override;
  ssize_t Read(int fd, char* data, size_t count) override;
  ssize_t Write(int fd, const char* data, size_t count) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(int fromFd, const std::string& from, int toFd, const std::string& to) override;
  int Delete(int folderFd, const std::string& path) override;
  int Truncate(int fd, uint64_t length) override;

 private:
  // Counts a call; true, with errno set, when it is the one to fail.
  bool Fails(HostCall call);
  // The count a read or write of `count` bytes may move once cut.
  size_t Allowed(HostCall call, size_t count) const;
  // True when a write to `fd` finds its file at the size limit; else cuts
  // `count` to what fits.
  bool BeyondLimit(int fd, size_t* count) const;

  HostFiles& base_;
  std::array<int, kHostCallKinds> calls_{};
  HostCall failCall_ = HostCall::kOpen;
  int failAt_ = 0;
  int error_ = EIO;
  HostCall cutCall_ = HostCall::kWrite;
  int cutAt_ = 0;
  size_t keep_ = 0;
  uint64_t sizeLimit_ = UINT64_MAX;
  uint64_t freeSpace_ = UINT64_MAX;
};

#endif  // ORVO_TESTS_SUPPORT_FAULTY_FILES_H_
