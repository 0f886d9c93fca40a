// A Dos over the host whose drive D: is a fresh scratch folder, for the
// tests of the DOS file services.
#ifndef ORVO_TESTS_DOS_DOS_FIXTURE_H_
#define ORVO_TESTS_DOS_DOS_FIXTURE_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_file.h"
#include "tests/support/temp_dir.h"

// What reading a whole file through the layer gave.
struct DosReadResult {
  DosStatus status = 0;
  std::string bytes;
};

class DosFixture : public ::testing::Test {
 protected:
  DosFixture() { DosMapDrive(dos, 'D', dir.path()); }
  // A failing check may leave handles open; their descriptors go with the test.
  ~DosFixture() override {
    for (int fd : dos.handleFds) {
      if (fd >= 0) close(fd);
    }
  }

  // Opens `name` for reading, reads all of it and closes it again.
  DosReadResult ReadThrough(std::string_view name) {
    DosReadResult result;
    DosHandle handle = 0;
    result.status = DosOpen(dos, name, kDosRead, &handle);
    if (result.status != 0) return result;
    uint32_t length = DosFileLength(dos, handle);
    size_t got = 0;
    if (length > 0) DosReadBlock(dos, handle, result.bytes, length, &got, &result.status);
    result.bytes.resize(got);
    DosClose(dos, handle);
    return result;
  }

  TempDir dir;
  Dos dos = MakeHostDos();
};

#endif  // ORVO_TESTS_DOS_DOS_FIXTURE_H_
