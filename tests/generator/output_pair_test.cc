// The buffered two-file writer on its own, over two plain files: what each
// file gets for a step, and which file a failed write is reported on.
#include "generator/output_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Caps the size of every file the process writes, as a full disk would,
// while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // past the limit a write falls short
    const rlimit limit = {bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

class OutputPairTest : public ::testing::Test {
 protected:
  OutputPairTest() : dos_(MakeHostDos()) {}
  ~OutputPairTest() override {
    for (DosHandle handle : handles_) DosClose(dos_, handle);
  }
  // Starts the pair on two new files, STEM.ANS and STEM.ASC.
  void Start(const std::string& stem) {
    stem_ = stem;
    StartOutputPair(pair_, Create(stem + ".ANS"), Create(stem + ".ASC"));
  }
  DosHandle Create(const std::string& name) {
    const int fd = open(dir_.Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return handles_.emplace_back(DosAdoptFd(dos_, fd));
  }
  std::string Ansi() const { return dir_.Read(stem_ + ".ANS"); }
  std::string Ascii() const { return dir_.Read(stem_ + ".ASC"); }

  TempDir dir_;
  Dos dos_;
  std::vector<DosHandle> handles_;
  std::string stem_;
  OutputPair pair_;
};

TEST_F(OutputPairTest, EachFileGetsItsVariantOfEveryStepWhenFlushed) {
  const std::string pageBreak = "\x0C", x78(78, 'x'), blanks81(81, ' ');
  Start("NEWS");
  AddOutputStep(pair_, "\x1B[0mcode", "code");
  // A bulletin line in parts; its plain variant ends within 79 columns.
  AddBulletinLine(pair_, {"\x1B[1m", x78, "   "}, {x78, "   "}, &pageBreak);
  AddOutputStep(pair_, blanks81, blanks81);  // other steps are written whole
  EXPECT_EQ(Ansi(), "");
  EXPECT_EQ(Ascii(), "");
  EXPECT_FALSE(OutputPairFull(pair_));

  EXPECT_EQ(FlushOutputPair(dos_, pair_), RunError::kNone);
  const std::string ascii = "code\r\n" + x78 + " \r\n\x0C\r\n" + blanks81 + "\r\n";
  EXPECT_EQ(Ansi(), "\x1B[0mcode\r\n\x1B[1m" + x78 + "   \r\n\x0C\r\n" + blanks81 + "\r\n");
  EXPECT_EQ(Ascii(), ascii);
  // What was flushed is no longer pending.
  EXPECT_EQ(FlushOutputPair(dos_, pair_), RunError::kNone);
  EXPECT_EQ(Ascii(), ascii);
}

// With both files limited to 100 bytes, the step each fails at decides: the
// colour file failing is reported unless the plain file fails at a step
// before it, as writing every step at once to both would have met it.
TEST_F(OutputPairTest, AFailedWriteIsTheFirstLineByLineWritingMeets) {
  struct Case {
    const char* what;
    size_t ansiLine, asciiLine;  // each of five steps, before its CR LF
    RunError error;
    size_t asciiWritten;
  };
  const Case cases[] = {
      // Colour step 3 fails at byte 100; the plain file has steps 1 and 2.
      {"colour full first", 40, 10, RunError::kAnsiWriteFailed, 24},
      {"plain full, colour fits", 10, 40, RunError::kAsciiWriteFailed, 100},
      // Colour step 3 fails, but the plain file fails at its step 2.
      {"plain full before colour", 40, 60, RunError::kAsciiWriteFailed, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.what);
    for (int step = 0; step < 5; ++step) {
      AddOutputStep(pair_, std::string(c.ansiLine, 'a'), std::string(c.asciiLine, 'p'));
    }
    {
      FileSizeLimit limit(100);
      EXPECT_EQ(FlushOutputPair(dos_, pair_), c.error);
    }
    EXPECT_EQ(dos_.lastError, EFBIG);
    EXPECT_EQ(Ascii().size(), c.asciiWritten);
    EXPECT_EQ(Ansi().size(), std::min<size_t>(100, 5 * (c.ansiLine + 2)));
    // A failed pair is stopped: it forgets what was pending and writes no more.
    EXPECT_FALSE(pair_.open);
    AddOutputStep(pair_, "more", "more");
    EXPECT_EQ(FlushOutputPair(dos_, pair_), RunError::kNone);
    EXPECT_EQ(Ascii().size(), c.asciiWritten);
  }
}

}  // namespace
