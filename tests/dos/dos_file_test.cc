// The DOS handle functions and the name resolution behind them, on a drive
// mapped to a scratch folder.
#include "dos/dos_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/host_files.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/create_file.h"
#include "tests/support/faulty_files.h"
#include "tests/support/temp_dir.h"

using namespace std::string_view_literals;

namespace {

// Checks opening, creating, reading, writing and deleting through DOS names and handles against
// real files in a scratch folder. Tests place files there by host name, act on them through the
// fixture's Dos, then look at the folder again to see what the host really holds. Tables of names
// run through one loop, with a trace naming the failing row. The read tests start with a file
// already open, whose position carries over between reads within a test. Preset values such as 77,
// 99 and 42 show whether a call wrote its outputs or left them alone.
class DosFileTest : public DosFixture {
 protected:
  // Counts direct entries only, without descending into subfolders; "." and ".." are not among
  // them.
  size_t EntriesIn(std::string_view relative) const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(dir.Path(relative)))
      ++count;
    return count;
  }
};

TEST_F(DosFileTest, ResolvesDrivesSeparatorsDotsAndCase) {
  dir.Write("top.txt", "top");
  dir.Write("news/item.txt", "item");
  dir.Write("orvo/orvo.cfg", "cfg");
  // The drive's current directory and the current drive are separate state: "D:ITEM.TXT" needs
  // only the first, a bare "ITEM.TXT" needs both.
  ASSERT_EQ(DosChangeDir(dos, "D:\\NEWS"), 0);
  DosSetDrive(dos, "D");
  struct Case {
    // A view carries its own length, so the last row can hold a zero byte with text after it; a
    // plain C string would end there before the call.
    std::string_view name;
    const char* bytes;
  };
  const Case cases[] = {
      {"D:\\NEWS\\ITEM.TXT", "item"},
      {"d:/news/item.txt", "item"},
      {"D:\\ORVO\\ORVO.CFG", "cfg"},
      {"D:\\Orvo/oRvO.Cfg", "cfg"},
      {"D:\\NEWS\\.\\ITEM.TXT", "item"},
      {"D:\\NEWS\\..\\TOP.TXT", "top"},
      {"D:\\..\\..\\TOP.TXT", "top"},  // never above the drive root
      {"D:\\NEWS\\..\\..\\..\\NEWS\\ITEM.TXT", "item"},
      {"D:ITEM.TXT", "item"},  // the drive's current directory
      {"ITEM.TXT", "item"},    // the current drive's current directory
      {"..\\TOP.TXT", "top"},
      {"\\TOP.TXT", "top"},
      {"/ORVO/ORVO.CFG", "cfg"},
      {"D:\\NEWS\\ITEM.TXT\0.BAK"sv, "item"},  // a zero byte ends the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosReadResult read = ReadThrough(c.name);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.bytes, c.bytes);
  }
}

// Needs a host file system that tells upper from lower case, since both spellings must exist side
// by side.
TEST_F(DosFileTest, ExactSpellingWinsOverOtherCases) {
  dir.Write("ab.txt", "lower");
  dir.Write("AB.TXT", "upper");
  EXPECT_EQ(ReadThrough("D:\\ab.txt").bytes, "lower");
  EXPECT_EQ(ReadThrough("D:\\AB.TXT").bytes, "upper");

  DosHandle handle = 0;
  size_t written = 0;
  DosStatus status = 0;
  // Creating follows the same rule as opening: the exact match ab.txt is emptied and rewritten,
  // and AB.TXT must keep its bytes.
  ASSERT_EQ(CreateFile(dos, "D:\\ab.txt", &handle), 0);
  DosWriteString(dos, handle, "new", &written, &status);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("ab.txt"), "new");
  EXPECT_EQ(dir.Read("AB.TXT"), "upper");

  // Folders the same way, at every depth; a file is no folder.
  dir.Write("ab/x/n.txt", "lower folder");
  dir.Write("AB/x/n.txt", "upper folder");
  EXPECT_EQ(ReadThrough("D:\\ab\\x\\n.txt").bytes, "lower folder");
  EXPECT_EQ(ReadThrough("D:\\AB\\x\\n.txt").bytes, "upper folder");
  // "aB" matches neither folder exactly, so the choice falls to byte order: 'A' (0x41) sorts
  // before 'a' (0x61), which puts "AB" first.
  EXPECT_EQ(ReadThrough("D:\\aB\\X\\N.TXT").bytes, "upper folder");  // first in byte order
  EXPECT_EQ(ReadThrough("D:\\ab.txt\\n.txt").status, kDosPathNotFound);
}

TEST_F(DosFileTest, LongNamesAreTakenWhole) {
  // A board's folders run far past the 79 bytes DOS took.
  const std::string folder = "enigma-bbs/art/themes/luciano_blocktronics/news";
  const std::string leaf = std::string(100, 'F') + ".TXT";
  dir.Write(folder + "/" + leaf, "long");
  const std::string name = "D:\\ENIGMA-BBS\\ART\\THEMES\\LUCIANO_BLOCKTRONICS\\NEWS\\" + leaf;
  // Guards the test itself: 51 bytes of drive and folders plus a 104-byte leaf make 155, well past
  // the old limit.
  ASSERT_GT(name.size(), 150u);
  EXPECT_EQ(ReadThrough(name).bytes, "long");
  EXPECT_TRUE(FitsDosName(name));
  // The limit is inclusive: exactly kDosNameLimit bytes fit and one more does not.
  EXPECT_TRUE(FitsDosName(std::string(kDosNameLimit, 'N')));
  EXPECT_FALSE(FitsDosName(std::string(kDosNameLimit + 1, 'N')));
  // The explicit length 3 keeps the zero byte inside the string. Such a name does not fit,
  // although opening accepts one and stops at the zero.
  EXPECT_FALSE(FitsDosName(std::string("A\0B", 3)));

  DosHandle handle = 0;
  // The new leaf is 204 bytes long, and the check below looks for all of it, so a name cut short
  // on creation would be noticed.
  ASSERT_EQ(CreateFile(dos, "D:\\" + std::string(200, 'N') + ".TXT", &handle), 0);
  DosClose(dos, handle);
  EXPECT_TRUE(dir.Exists(std::string(200, 'N') + ".TXT"));
}

// The status depends on which part fails: a missing last part is "file not found", while a missing
// folder, a file used as one or an unknown drive is "path not found".
TEST_F(DosFileTest, OpenFailuresGiveTheDosStatusAndHandleZero) {
  dir.Write("item.txt", "item");
  dir.Write("ro.txt", "kept");
  dir.SetReadOnly("ro.txt");
  dir.MakeDir("news");
  struct Case {
    std::string_view name;
    DosAccess access;
    DosStatus status;
  };
  const Case cases[] = {
      {"D:\\MISSING.TXT", kDosRead, kDosFileNotFound},
      {"D:\\NOPE\\ITEM.TXT", kDosRead, kDosPathNotFound},
      {"D:\\ITEM.TXT\\ITEM.TXT", kDosRead, kDosPathNotFound},  // a file used as a directory
      {"Q:\\ITEM.TXT", kDosRead, kDosPathNotFound},            // no such drive
      {"D:\\NEWS", kDosRead, kDosAccessDenied},                // a directory is no file
      {"D:\\NEWS\\", kDosRead, kDosAccessDenied},
      {"D:\\RO.TXT", kDosWrite, kDosAccessDenied},
      {"D:\\RO.TXT", kDosReadWrite, kDosAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " access " << c.access);
    // Starts nonzero so that the zero expected afterwards must come from the failed open.
    DosHandle handle = 77;
    EXPECT_EQ(DosOpen(dos, c.name, c.access, &handle), c.status);
    EXPECT_EQ(handle, 0);
  }
  EXPECT_EQ(ReadThrough("D:\\RO.TXT").bytes, "kept");  // reading is allowed
  EXPECT_EQ(dir.Read("ro.txt"), "kept");
}

// A FIFO put where a file was found (after the look-up) must not stop the
// program waiting for a writer; a file opens as a blocking descriptor.
TEST_F(DosFileTest, OpeningNeverWaitsOnAFifo) {
  ASSERT_EQ(mkfifo(dir.Path("item.txt").c_str(), 0644), 0);
  // SIGALRM is left at its default action, which ends the process, so a blocked open fails the run
  // after 20 seconds.
  alarm(20);  // a wait would otherwise hang the tests
  // Read-only and write-only opens would wait for the other end of the FIFO. On Linux O_RDWR does
  // not wait but succeeds, so the -1 expected there shows that the FIFO is refused for what it is.
  for (int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_TRUNC}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(PosixFiles().Open(AT_FDCWD, dir.Path("item.txt"), flags, 0, nullptr), -1);
  }
  // Cancels the pending alarm, which would otherwise kill whichever test is running when it fires.
  alarm(0);
  dir.Write("file.txt", "x");
  int fd = PosixFiles().Open(AT_FDCWD, dir.Path("file.txt"), O_RDONLY, 0, nullptr);
  ASSERT_GE(fd, 0);
  // The non-blocking flag must be clear on the descriptor handed back, so that later reads and
  // writes behave as on an ordinary open.
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(close(fd), 0);
}

// Unlike the other open failures, which set the handle to 0, an empty name leaves it as it was. A
// leading zero byte makes the name empty too, whatever follows it.
TEST_F(DosFileTest, EmptyNameIsNotFoundAndLeavesTheHandle) {
  for (std::string_view name : {""sv, "\0D:\\ITEM.TXT"sv}) {
    DosHandle handle = 77;
    EXPECT_EQ(DosOpen(dos, name, kDosRead, &handle), kDosFileNotFound);
    EXPECT_EQ(handle, 77);
  }
}

TEST_F(DosFileTest, CreateKeepsTheGivenCaseOrUsesTheExistingEntry) {
  dir.Write("news/old.txt", "previous contents");
  DosHandle handle = 0;
  size_t written = 0;
  DosStatus status = 0;

  // The two parts are treated differently: NEWS is matched to the existing folder "news", while
  // the new leaf keeps the spelling given.
  ASSERT_EQ(CreateFile(dos, "D:\\NEWS\\Fresh.Txt", &handle), 0);
  DosWriteString(dos, handle, "fresh", &written, &status);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("news/Fresh.Txt"), "fresh");

  ASSERT_EQ(CreateFile(dos, "D:\\NEWS\\OLD.TXT", &handle), 0);
  EXPECT_EQ(DosFileLength(dos, handle), 0u);  // truncated
  DosWriteString(dos, handle, "new", &written, &status);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("news/old.txt"), "new");
  // Just old.txt and Fresh.Txt: a third entry would mean OLD.TXT had been made beside the file it
  // should have reused.
  EXPECT_EQ(EntriesIn("news"), 2u);
}

TEST_F(DosFileTest, CreateFailures) {
  dir.Write("ro.txt", "kept");
  dir.SetReadOnly("ro.txt");
  dir.MakeDir("news");
  struct Case {
    std::string_view name;
    DosStatus status;
  };
  const Case cases[] = {
      {"D:\\ro.TXT", kDosAccessDenied},
      {"D:\\news", kDosAccessDenied},
      {"D:\\NOPE\\NEW.TXT", kDosPathNotFound},
      {"Q:\\NEW.TXT", kDosPathNotFound},
      {"", kDosFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosHandle handle = 0;
    EXPECT_EQ(CreateFile(dos, c.name, &handle), c.status);
  }
  // The refusal has to come before any truncation, or the read-only file would be left empty.
  EXPECT_EQ(dir.Read("ro.txt"), "kept");
}

// The rows share one folder and run in order, so NEWS is still holding item.txt when its deletion
// is refused; the last row then removes that file.
TEST_F(DosFileTest, Delete) {
  dir.Write("news/item.txt", "item");
  dir.Write("ro.txt", "kept");
  dir.SetReadOnly("ro.txt");
  // A link goes itself, whatever its target's mode.
  ASSERT_EQ(symlink("ro.txt", dir.Path("link.txt").c_str()), 0);
  struct Case {
    std::string_view name;
    DosStatus status;
  };
  const Case cases[] = {
      {"D:\\RO.TXT", kDosAccessDenied},
      {"D:\\LINK.TXT", 0},
      {"D:\\NEWS", kDosAccessDenied},
      {"D:\\MISSING.TXT", kDosFileNotFound},
      {"D:\\NOPE\\ITEM.TXT", kDosPathNotFound},
      {"", kDosFileNotFound},
      {"D:\\news\\ITEM.txt", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check must agree with the deletion and change nothing itself: had it removed the file,
    // the DosDelete after it would report "file not found" instead of 0.
    EXPECT_EQ(DosCheckDelete(dos, c.name), c.status);
    EXPECT_EQ(DosDelete(dos, c.name), c.status);
  }
  // Looks at the link itself rather than at its target, which is expected to survive.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.Path("link.txt")));
  EXPECT_FALSE(dir.Exists("news/item.txt"));
  EXPECT_TRUE(dir.Exists("news"));
  EXPECT_EQ(dir.Read("ro.txt"), "kept");
}

class DosReadTest : public DosFileTest {
 protected:
  // A failed assertion here keeps the test body from running, so the bodies can rely on an open
  // handle at position 0 of a ten-byte file.
  void SetUp() override {
    dir.Write("abc.txt", "ABCDEFGHIJ");
    ASSERT_EQ(DosOpen(dos, "D:\\ABC.TXT", kDosRead, &handle), 0);
  }
  DosHandle handle = 0;
  // Neither 99 nor the status 42 is a result these tests expect from a read, so finding them
  // afterwards means the call did not touch its outputs.
  size_t got = 99;
  DosStatus status = 42;
};

TEST_F(DosReadTest, ReadsIntoTheStartOfTheBuffer) {
  std::string buffer = "xxxxxxxx";
  // Three bytes replace the first three of eight; the remaining five must stay, so the buffer is
  // not cut down to the count.
  DosReadBlock(dos, handle, buffer, 3, &got, &status);
  EXPECT_EQ(buffer, "ABCxxxxx");
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(status, 0);

  // The file position moved on; the buffer grows as needed.
  buffer = "yy";
  DosReadBlock(dos, handle, buffer, 4, &got, &status);
  EXPECT_EQ(buffer, "DEFG");
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(status, 0);
}

TEST_F(DosReadTest, ShortReadDeliversWhatIsLeft) {
  std::string buffer;
  DosReadBlock(dos, handle, buffer, 25, &got, &status);
  EXPECT_EQ(got, 10u);
  EXPECT_EQ(status, kDosShortTransfer);
  // Only the first `got` bytes are compared, since the buffer may be longer than what was
  // delivered.
  EXPECT_EQ(buffer.substr(0, got), "ABCDEFGHIJ");

  got = 99;
  // End of file is no status of its own: it shows as a short transfer of 0 bytes.
  DosReadBlock(dos, handle, buffer, 5, &got, &status);  // at the end
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(status, kDosShortTransfer);
}

TEST_F(DosReadTest, CountZeroLeavesEverything) {
  std::string buffer = "keep";
  DosReadBlock(dos, handle, buffer, 0, &got, &status);
  EXPECT_EQ(buffer, "keep");
  EXPECT_EQ(got, 99u);
  EXPECT_EQ(status, 42);
  // Position 0 is still next, so 'A' replaces the 'k' of "keep".
  DosReadBlock(dos, handle, buffer, 1, &got, &status);  // nothing was consumed
  EXPECT_EQ(buffer, "Aeep");
}

TEST_F(DosReadTest, UnknownHandles) {
  // Keeps the number of a handle that was valid once, to be tried below beside numbers this test
  // never opened.
  DosHandle closed = handle;
  DosClose(dos, closed);
  DosClose(dos, closed);  // twice is harmless
  DosClose(dos, 0);
  DosClose(dos, 999);
  for (DosHandle unknown : {closed, DosHandle{0}, DosHandle{4}, DosHandle{999}}) {
    SCOPED_TRACE(unknown);
    std::string buffer;
    got = 99;
    status = 42;
    DosReadBlock(dos, unknown, buffer, 4, &got, &status);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(status, kDosInvalidHandle);
    got = 99;
    status = 42;
    DosWriteString(dos, unknown, "text", &got, &status);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(status, kDosInvalidHandle);
    // The length call has no status to return, so an unknown handle gives 0, the same answer as an
    // empty file.
    EXPECT_EQ(DosFileLength(dos, unknown), 0u);
  }
}

TEST_F(DosFileTest, WritesLengthAndAccessModes) {
  DosHandle handle = 0;
  ASSERT_EQ(CreateFile(dos, "D:\\OUT.TXT", &handle), 0);
  size_t written = 99;
  DosStatus status = 42;
  // An empty write, like a read of count 0, leaves both outputs alone.
  DosWriteString(dos, handle, "", &written, &status);
  EXPECT_EQ(written, 99u);
  EXPECT_EQ(status, 42);

  DosWriteString(dos, handle, "ABCDEF"sv, &written, &status);
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(status, 0);
  // The view's length counts the zero byte, so 3 bytes are written and the file grows from 6 to 9.
  DosWriteString(dos, handle, "G\0H"sv, &written, &status);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(DosFileLength(dos, handle), 9u);

  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("OUT.TXT"), "ABCDEFG\0H"sv);

  ASSERT_EQ(DosOpen(dos, "D:\\OUT.TXT", kDosReadWrite, &handle), 0);
  // A freshly opened handle starts at position 0, so two bytes are overwritten and the other seven
  // stay.
  DosWriteString(dos, handle, "xy", &written, &status);
  EXPECT_EQ(status, 0);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("OUT.TXT"), "xyCDEFG\0H"sv);  // opening does not truncate

  // The handle's access mode holds: a read-only handle cannot write, nor a
  // write-only one read.
  ASSERT_EQ(DosOpen(dos, "D:\\OUT.TXT", kDosRead, &handle), 0);
  DosWriteString(dos, handle, "no", &written, &status);
  EXPECT_EQ(status, kDosAccessDenied);
  DosClose(dos, handle);
  ASSERT_EQ(DosOpen(dos, "D:\\OUT.TXT", kDosWrite, &handle), 0);
  std::string buffer;
  DosReadBlock(dos, handle, buffer, 2, &written, &status);
  EXPECT_EQ(status, kDosAccessDenied);
  DosClose(dos, handle);
}

// A full disk takes what fits and then refuses more: a short write. A
// write the host cuts short on its own is carried on.
TEST_F(DosFileTest, FullDiskIsAShortWrite) {
  FaultyFiles disk;
  disk.LimitFileSize(100);
  // The Dos only points at this local object, so each file is created, written and closed while
  // the same one is installed.
  dos.files = &disk;
  DosHandle handle = 0;
  ASSERT_EQ(CreateFile(dos, "D:\\FULL.TXT", &handle), 0);
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, handle, std::string(150, 'x'), &written, &status);
  EXPECT_EQ(written, 100u);
  EXPECT_EQ(status, kDosShortTransfer);
  // The DOS status says only that the transfer was short; the host's reason is kept in lastError.
  EXPECT_EQ(dos.lastError, EFBIG);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("FULL.TXT"), std::string(100, 'x'));

  FaultyFiles slow;
  slow.CutShort(HostCall::kWrite, 1, 7);
  dos.files = &slow;
  // Creating again empties the 100 bytes left from the first part, so the final contents come from
  // this write alone.
  ASSERT_EQ(CreateFile(dos, "D:\\FULL.TXT", &handle), 0);
  DosWriteString(dos, handle, std::string(150, 'y'), &written, &status);
  EXPECT_EQ(written, 150u);
  EXPECT_EQ(status, 0);
  // The first call takes 7 of the 150 bytes, so the second must carry on with the other 143.
  EXPECT_EQ(slow.Calls(HostCall::kWrite), 2);
  DosClose(dos, handle);
  EXPECT_EQ(dir.Read("FULL.TXT"), std::string(150, 'y'));

  // A disk that takes nothing without saying why is full.
  FaultyFiles silent;
  silent.CutShort(HostCall::kWrite, 1, 0);
  dos.files = &silent;
  ASSERT_EQ(CreateFile(dos, "D:\\FULL.TXT", &handle), 0);
  DosWriteString(dos, handle, "z", &written, &status);
  // A write that takes 0 bytes without an error must end the loop, not be tried for ever; ENOSPC
  // is filled in as the reason.
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(status, kDosShortTransfer);
  EXPECT_EQ(dos.lastError, ENOSPC);
  DosClose(dos, handle);
}

}  // namespace
