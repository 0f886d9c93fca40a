// The bulletin files written in step: what goes into each, and which file a
// failed write is charged to.
#include "generator/output_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_file.h"
#include "tests/support/create_file.h"
#include "tests/support/faulty_files.h"
#include "tests/support/temp_dir.h"

namespace {

class OutputSetTest : public ::testing::Test {
 protected:
  OutputSetTest() { StartOn(PosixFiles()); }
  ~OutputSetTest() override { CloseFiles(); }
  // Both files made anew on `disk`, the pair writing to them.
  void StartOn(HostFiles& disk) {
    dos_.files = &disk;
    EXPECT_EQ(CreateFile(dos_, dir_.Path("NEWS.ANS"), &ansi_), 0);
    EXPECT_EQ(CreateFile(dos_, dir_.Path("NEWS.ASC"), &ascii_), 0);
    std::vector<OutputStream> streams(2);
    streams[0].handle = ansi_;
    streams[1].handle = ascii_;
    streams[1].writeFailed = RunError::kAsciiWriteFailed;
    streams[1].within79 = true;
    StartOutputSet(pair_, std::move(streams));
  }
  // One step: `ansi` to the colour file, `ascii` to the plain one.
  void Step(std::string_view ansi, std::string_view ascii, const std::string* pageBreak = nullptr,
            bool bulletinLine = false) {
    const std::string_view a[] = {ansi}, p[] = {ascii};
    AppendStepLine(pair_, 0, a, pageBreak, bulletinLine);
    AppendStepLine(pair_, 1, p, pageBreak, bulletinLine);
    EndStep(dos_, pair_);
  }
  void CloseFiles() {
    DosClose(dos_, ansi_);
    DosClose(dos_, ascii_);
    dos_.files = &PosixFiles();
  }
  // `steps` steps of an `ansiLength`-byte colour line and an
  // `asciiLength`-byte plain one (each file adds CR LF).
  void AddSteps(int steps, size_t ansiLength, size_t asciiLength) {
    for (int k = 0; k < steps; ++k) {
      Step(std::string(ansiLength, 'A'), std::string(asciiLength, 'a'));
    }
  }

  TempDir dir_;
  Dos dos_ = MakeHostDos();
  DosHandle ansi_ = 0, ascii_ = 0;
  OutputSet pair_;
};

TEST_F(OutputSetTest, StepsGoToBothFilesInTurn) {
  const std::string pageBreak = "--page--";
  Step("\x1B[0mone", "one", &pageBreak);
  // A bulletin line's plain half ends within 79 columns; blanks inside stay.
  Step("\x1B[1m" + std::string(78, 'x') + "   ", std::string(78, 'x') + "   ", nullptr, true);
  Step("a  ", "a  ", nullptr, true);
  // Not a bulletin line.
  Step(std::string(80, '='), std::string(80, '=') + "  ");
  // Far from a full buffer: nothing is written yet.
  EXPECT_EQ(dir_.Read("NEWS.ANS"), "");
  ASSERT_EQ(FlushOutputSet(dos_, pair_).code, RunError::kNone);
  EXPECT_EQ(dir_.Read("NEWS.ANS"), "\x1B[0mone\r\n--page--\r\n\x1B[1m" + std::string(78, 'x') +
                                       "   \r\na  \r\n" + std::string(80, '=') + "\r\n");
  EXPECT_EQ(dir_.Read("NEWS.ASC"), "one\r\n--page--\r\n" + std::string(78, 'x') + " \r\na  \r\n" +
                                       std::string(80, '=') + "  \r\n");
  // Nothing is written twice.
  EXPECT_EQ(FlushOutputSet(dos_, pair_).code, RunError::kNone);
  EXPECT_EQ(dir_.Read("NEWS.ASC").size(), 5u + 10u + 81u + 5u + 84u);
}

// Five steps on a disk where no file may grow beyond `limit` bytes: the
// error is the file that line by line writing would have failed on first.
TEST_F(OutputSetTest, AFailedWriteIsChargedToTheFileThatFailsFirstLineByLine) {
  struct Case {
    size_t ansiLength, asciiLength;  // each step adds these plus CR LF
    uint64_t limit;
    RunError error;
    size_t asciiKept;  // what the plain file holds afterwards
  };
  const Case cases[] = {
      // The colour file fails at step 3: the plain file gets steps 1 and 2.
      {18, 8, 45, RunError::kAnsiWriteFailed, 20},
      // The colour file fails at step 5, the plain one already at step 3.
      {8, 18, 45, RunError::kAsciiWriteFailed, 45},
      // The colour file takes everything; the plain file fails at step 5.
      {8, 18, 95, RunError::kAsciiWriteFailed, 95},
      {8, 18, 100, RunError::kNone, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    FaultyFiles disk;
    disk.LimitFileSize(c.limit);
    CloseFiles();
    StartOn(disk);
    AddSteps(5, c.ansiLength, c.asciiLength);
    const Failure failure = FlushOutputSet(dos_, pair_);
    EXPECT_EQ(failure.code, c.error);
    EXPECT_EQ(dir_.Read("NEWS.ASC").size(), c.asciiKept);
    if (c.error != RunError::kNone) {
      EXPECT_EQ(failure.sysErrno, EFBIG);
      // A stopped pair writes nothing more.
      AddSteps(1, 1, 1);
      EXPECT_EQ(FlushOutputSet(dos_, pair_).code, RunError::kNone);
      EXPECT_EQ(dir_.Read("NEWS.ASC").size(), c.asciiKept);
    }
    CloseFiles();
    StartOn(PosixFiles());
  }
}

// Five steps on one disk with `space` bytes free for both files: the block
// the colour file takes first must not be charged for the room the plain
// file's earlier lines would have had.
TEST_F(OutputSetTest, AFullDiskIsChargedToTheFileLineByLineWritingFillsItWith) {
  struct Case {
    size_t ansiLength, asciiLength;  // each step adds these plus CR LF
    uint64_t space;
    RunError error;
    size_t ansiKept, asciiKept;
  };
  const Case cases[] = {
      // c1 20, p1 10, then c2 finds 15 bytes: the colour file's.
      {18, 8, 45, RunError::kAnsiWriteFailed, 35, 10},
      // c1 20, then p1 finds 5 bytes: the plain file's.
      {18, 8, 25, RunError::kAsciiWriteFailed, 20, 5},
      // Room for all five steps of both.
      {18, 8, 150, RunError::kNone, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space);
    FaultyFiles disk;
    disk.LimitFreeSpace(c.space);
    CloseFiles();
    StartOn(disk);
    AddSteps(5, c.ansiLength, c.asciiLength);
    const Failure failure = FlushOutputSet(dos_, pair_);
    EXPECT_EQ(failure.code, c.error);
    EXPECT_EQ(dir_.Read("NEWS.ANS").size(), c.ansiKept);
    EXPECT_EQ(dir_.Read("NEWS.ASC").size(), c.asciiKept);
    if (c.error != RunError::kNone) {
      EXPECT_EQ(failure.sysErrno, ENOSPC);
    }
    CloseFiles();
    StartOn(PosixFiles());
  }
}

// A later block that meets a full disk: each file goes back to where that
// block began, not to its start, and line by line from there.
TEST_F(OutputSetTest, AFullDiskOnALaterBlockGoesBackToWhereTheBlockBegan) {
  FaultyFiles disk;
  disk.LimitFreeSpace(105);  // the first block's 60 bytes, then 45
  CloseFiles();
  StartOn(disk);
  AddSteps(2, 18, 8);
  ASSERT_FALSE(FlushOutputSet(dos_, pair_).Failed());
  for (int k = 0; k < 5; ++k) Step(std::string(18, 'B'), std::string(8, 'b'));
  // c1 20, p1 10, then c2 finds 15 bytes.
  const Failure failure = FlushOutputSet(dos_, pair_);
  EXPECT_EQ(failure.code, RunError::kAnsiWriteFailed);
  const std::string a = std::string(18, 'A') + "\r\n", b = std::string(18, 'B') + "\r\n";
  EXPECT_EQ(dir_.Read("NEWS.ANS"), a + a + b + b.substr(0, 15));
  const std::string p = std::string(8, 'a') + "\r\n";
  EXPECT_EQ(dir_.Read("NEWS.ASC"), p + p + std::string(8, 'b') + "\r\n");
  CloseFiles();
  StartOn(PosixFiles());
}

// Body rows put in by the run at once fail as the same rows put in one step
// at a time would: at every amount of room, and at every write that fails
// outright.
TEST_F(OutputSetTest, BodyRowsFailAsTheSameRowsStepByStepWould) {
  const std::string rows[2][2] = {{std::string(30, 'A'), std::string(34, 'B')},
                                  {std::string(20, 'a'), std::string(23, 'b')}};
  const size_t at[2][2] = {{4, 5}, {2, 3}};
  const std::string breaks[2] = {"@PAGE-A@", "@P@"};
  const std::vector<std::string_view> texts = {"",          "one", "two two", "",           "four",
                                               "five five", "6",   "seven",   "eight eight"};
  const PageCountdown pages{.every = 4, .until = 3};
  auto byRun = [&] {
    RowsInFile files[2];
    for (size_t k = 0; k < 2; ++k) {
      files[k].stream = &pair_.streams[k];
      files[k].rows = {{rows[k][0], rows[k][1]}, {at[k][0], at[k][1]}};
      files[k].pageBreak = &breaks[k];
    }
    PageCountdown countdown = pages;
    AppendRowsInEveryFile(files, texts, &countdown);
  };
  auto byStep = [&] {
    PageCountdown countdown = pages;
    for (size_t i = 0; i < texts.size(); ++i) {
      const bool pageBreak = countdown.Next();
      for (size_t k = 0; k < 2; ++k) {
        AppendRowWithText(pair_.streams[k], rows[k][i % 2], at[k][i % 2], texts[i],
                          pageBreak ? &breaks[k] : nullptr);
      }
    }
  };
  struct Outcome {
    RunError code;
    std::string ansi, ascii;
    bool operator==(const Outcome&) const = default;
  };
  auto outcome = [&](auto fill, auto fault) {
    FaultyFiles disk;
    fault(disk);
    CloseFiles();
    StartOn(disk);
    Step("top", "top");
    fill();
    Step("end", "end");
    const Outcome o{FlushOutputSet(dos_, pair_).code, dir_.Read("NEWS.ANS"), dir_.Read("NEWS.ASC")};
    CloseFiles();
    StartOn(PosixFiles());
    return o;
  };
  const Outcome whole = outcome(byStep, [](FaultyFiles&) {});
  ASSERT_EQ(whole.code, RunError::kNone);
  ASSERT_NE(whole.ansi.find("@PAGE-A@\r\n"), std::string::npos);
  for (uint64_t room = 0; room <= whole.ansi.size() + whole.ascii.size(); ++room) {
    SCOPED_TRACE(room);
    auto limit = [room](FaultyFiles& disk) { disk.LimitFreeSpace(room); };
    EXPECT_EQ(outcome(byRun, limit), outcome(byStep, limit));
  }
  for (int write = 1; write <= 2; ++write) {
    SCOPED_TRACE(write);
    auto fail = [write](FaultyFiles& disk) { disk.FailCall(HostCall::kWrite, write, EIO); };
    EXPECT_EQ(outcome(byRun, fail), outcome(byStep, fail));
  }
}

// The colour file's reason is kept when the plain file's steps before the
// failure go out fine.
TEST_F(OutputSetTest, TheColorFilesReasonIsKept) {
  FaultyFiles disk;
  disk.FailCall(HostCall::kWrite, 1, EIO);
  dos_.files = &disk;
  AddSteps(3, 10, 10);
  const Failure failure = FlushOutputSet(dos_, pair_);
  EXPECT_EQ(failure.code, RunError::kAnsiWriteFailed);
  EXPECT_EQ(failure.sysErrno, EIO);
  EXPECT_EQ(dir_.Read("NEWS.ASC"), "");
  dos_.files = &PosixFiles();
}

}  // namespace
