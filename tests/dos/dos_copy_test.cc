// Copying a file with its date and time stamp.
#include "dos/dos_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_stamp.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class DosCopyTest : public DosFixture {
 protected:
  // Gives -1 when stat fails, so a missing copy fails the comparison of times.
  time_t ModifiedTime(std::string_view relative) const {
    struct stat info;
    return stat(dir.Path(relative).c_str(), &info) == 0 ? info.st_mtime : -1;
  }
};

// Bytes that differ from position to position, zero bytes included.
std::string Contents(size_t size) {
  std::string bytes(size, '\0');
  // The i / 251 term keeps blocks apart: i * 7 alone repeats after 256 bytes, so 4096-byte blocks
  // would be identical and a repeated or swapped one would pass. Here byte 0 is 0 and byte 4096 is
  // 16.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
  return bytes;
}

TEST_F(DosCopyTest, CopiesEveryByteAndTheStamp) {
  struct Case {
    size_t size;
    bool destinationExists;
  };
  // Sizes around the copy's block of 4096 bytes.
  const Case cases[] = {{0, false},    {1, false},   {4095, true},   {4096, false}, {4097, true},
                        {8192, false}, {8192, true}, {12289, false}, {0, true}};
  // The odd 11 seconds make the stamp's two-second steps visible; an even number would come back
  // unchanged.
  const time_t when = LocalTime(1995, 6, 7, 8, 9, 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << (c.destinationExists ? " over a file" : ""));
    const std::string source = Contents(c.size);
    dir.Write("in/src.dat", source);
    dir.SetModified("in/src.dat", when);
    // A dst.dat left by an earlier case would be reused under its own spelling, and Dst.Dat would
    // then not appear.
    std::filesystem::remove_all(dir.Path("out"));
    dir.MakeDir("out");
    // A new copy takes the case given; an existing file is reused in its own.
    const std::string copy = c.destinationExists ? "out/dst.dat" : "out/Dst.Dat";
    // Longer than the largest source of 12289 bytes, so old contents that were not cut off would
    // show as a tail.
    if (c.destinationExists) dir.Write(copy, std::string(20000, 'o'));

    EXPECT_EQ(DosCopyKeepDate(dos, "D:\\IN\\SRC.DAT", "D:\\OUT\\Dst.Dat"), 0);
    EXPECT_EQ(dir.Read(copy), source);
    EXPECT_EQ(ModifiedTime(copy), when - 1);  // the stamp keeps even seconds
    EXPECT_EQ(ModifiedTime("in/src.dat"), when);
  }
  EXPECT_TRUE(std::all_of(dos.handleFds.begin(), dos.handleFds.end(), [](int fd) {
    return fd < 0;
  })) << "a handle was left open";
}

TEST_F(DosCopyTest, Failures) {
  dir.Write("src.dat", "source");
  dir.Write("ro.dat", "read-only");
  dir.SetReadOnly("ro.dat");
  dir.MakeDir("folder");
  struct Case {
    std::string_view source;
    std::string_view destination;
    DosStatus status;
  };
  // Failures to open a named source keep their own DOS status. Failures on the destination side
  // all become kDosShortTransfer, whatever the cause, and so does an empty name on either side.
  const Case cases[] = {
      {"D:\\MISSING.DAT", "D:\\NEW.DAT", kDosFileNotFound},
      {"D:\\NOPE\\SRC.DAT", "D:\\NEW.DAT", kDosPathNotFound},
      {"D:\\FOLDER", "D:\\NEW.DAT", kDosAccessDenied},
      {"", "D:\\NEW.DAT", kDosShortTransfer},
      {"D:\\SRC.DAT", "", kDosShortTransfer},
      {"D:\\SRC.DAT", "D:\\NOPE\\NEW.DAT", kDosShortTransfer},
      {"D:\\SRC.DAT", "Q:\\NEW.DAT", kDosShortTransfer},
      {"D:\\SRC.DAT", "D:\\FOLDER", kDosShortTransfer},
      {"D:\\SRC.DAT", "D:\\RO.DAT", kDosShortTransfer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " -> " << c.destination);
    EXPECT_EQ(DosCopyKeepDate(dos, c.source, c.destination), c.status);
    // Several rows name NEW.DAT as the destination: a source that cannot be opened must not leave
    // an empty copy behind.
    EXPECT_FALSE(dir.Exists("NEW.DAT"));
  }
  // The refused copy must not have truncated its destination first.
  EXPECT_EQ(dir.Read("ro.dat"), "read-only");
  EXPECT_EQ(dir.Read("src.dat"), "source");
  EXPECT_TRUE(std::all_of(dos.handleFds.begin(), dos.handleFds.end(), [](int fd) {
    return fd < 0;
  })) << "a handle was left open";
}

}  // namespace
