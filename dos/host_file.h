// Host file calls shared by the file services.
#ifndef ORVO_DOS_HOST_FILE_H_
#define ORVO_DOS_HOST_FILE_H_

#include <sys/types.h>

#include <cstdint>
#include <string>

// Opens `path` with `flags` (and `mode` for a new file) without blocking on
// a FIFO or device, and keeps the descriptor only when it is a regular file;
// -1 with errno set otherwise (EACCES for what is not a regular file, as DOS
// denies access to devices).
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0);

// OpenRegularFile for `path` relative to the directory open as `dirFd`;
// the file's length goes to `size` when given.
int OpenRegularFileAt(int dirFd, const std::string& path, int flags, mode_t mode = 0,
                      uint64_t* size = nullptr);

#endif  // ORVO_DOS_HOST_FILE_H_
