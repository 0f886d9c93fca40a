// The temporary files a replacement makes: made for their user alone, kept
// so while they are written, given their final permissions once complete,
// and cleared up after a killed run only where they are this user's own.
#include "dos/dos_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dos/dos_file.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/forwarding_files.h"

namespace {

// The real calls, with the mode of every create and the mode of the file at
// every write noted.
class RecordingFiles final : public ForwardingFiles {
 public:
  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override {
    if (flags & O_CREAT) createModes.push_back(mode);
    return ForwardingFiles::Open(folderFd, path, flags, mode, size);
  }
  ssize_t Write(int fd, const char* data, size_t count) override {
    struct stat info;
    if (fstat(fd, &info) == 0) writeModes.push_back(info.st_mode & 07777);
    return ForwardingFiles::Write(fd, data, count);
  }
  int Sync(int fd) override {
    struct stat info;
    if (fstat(fd, &info) == 0) syncModes.push_back(info.st_mode & 07777);
    return ForwardingFiles::Sync(fd);
  }

  std::vector<mode_t> createModes;
  std::vector<mode_t> writeModes;
  std::vector<mode_t> syncModes;
};

class DosReplaceTest : public DosFixture {
 protected:
  ~DosReplaceTest() override { umask(mask_); }

  mode_t ModeOf(const std::string& path) const {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  const mode_t mask_ = umask(022);
};

TEST_F(DosReplaceTest, TheTemporaryIsItsUsersAloneUntilComplete) {
  dir.Write("NEWS.ASC", "old");
  ASSERT_EQ(chmod(dir.Path("NEWS.ASC").c_str(), 0644), 0);
  RecordingFiles files;
  dos.files = &files;
  DosReplacement replacement;
  ASSERT_EQ(DosBeginReplace(dos, "D:\\NEWS.ASC", &replacement), 0);
  EXPECT_EQ(files.createModes, std::vector<mode_t>{0600});
  for (const char* block : {"first ", "last"}) {
    size_t written = 0;
    DosStatus status = 0;
    DosWriteString(dos, replacement.handle, block, &written, &status);
  }
  EXPECT_EQ(files.writeModes, (std::vector<mode_t>{0600, 0600}));
  // The final mode before the flush and the rename.
  ASSERT_EQ(DosFinishReplace(dos, replacement), 0);
  EXPECT_EQ(files.syncModes, std::vector<mode_t>{0644});
  ASSERT_EQ(DosCommitReplace(dos, replacement), 0);
  EXPECT_EQ(ModeOf(dir.Path("NEWS.ASC")), 0644u);
}

TEST_F(DosReplaceTest, ANewFileGetsWhatTheUmaskLeaves) {
  for (auto [mask, mode] : {std::pair<mode_t, mode_t>{027, 0640}, {002, 0664}}) {
    SCOPED_TRACE(mask);
    umask(mask);
    std::filesystem::remove(dir.Path("NEWS.ASC"));
    DosReplacement replacement;
    ASSERT_EQ(DosBeginReplace(dos, "D:\\NEWS.ASC", &replacement), 0);
    size_t written = 0;
    DosStatus status = 0;
    DosWriteString(dos, replacement.handle, "new", &written, &status);
    ASSERT_EQ(DosFinishReplace(dos, replacement), 0);
    ASSERT_EQ(DosCommitReplace(dos, replacement), 0);
    EXPECT_EQ(ModeOf(dir.Path("NEWS.ASC")), mode);
  }
}

// Only a regular file of this user's, named exactly as a temporary of the
// file and held by no process, is a stale temporary.
TEST_F(DosReplaceTest, OnlyOwnStaleTemporariesAreRemoved) {
  const bool root = geteuid() == 0;
  dir.Write("real/BOARD.ASC", "old");
  ASSERT_EQ(symlink("real/BOARD.ASC", dir.Path("NEWS.ASC").c_str()), 0);
  const std::string prefix = "real/.BOARD.ASC.orvo-";
  struct Entry {
    std::string name;
    bool goes;
  };
  const Entry entries[] = {
      {prefix + "Stale1", true},        {prefix + "Other1", false},  // another user's
      {prefix + "Long123", false},      {prefix + "Shrt5", false},  {prefix + "ab-def", false},
      {prefix + "Fifo01", false},       {prefix + "Linked", false}, {prefix + "Locked", false},
      {".NEWS.ASC.orvo-Beside", false},  // beside the link, not its target
  };
  for (const Entry& e : entries) dir.Write(e.name, "left");
  if (root) {
    ASSERT_EQ(chown(dir.Path(prefix + "Other1").c_str(), 65534, 65534), 0);
  }
  std::filesystem::remove(dir.Path(prefix + "Fifo01"));
  ASSERT_EQ(mkfifo(dir.Path(prefix + "Fifo01").c_str(), 0600), 0);
  std::filesystem::remove(dir.Path(prefix + "Linked"));
  dir.Write("real/kept", "kept");
  ASSERT_EQ(symlink("kept", dir.Path(prefix + "Linked").c_str()), 0);
  const int held = open(dir.Path(prefix + "Locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  DosRemoveStaleTemps(dos, "D:\\news.asc");  // any case, as DOS finds names
  EXPECT_EQ(close(held), 0);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    if (!root && e.name.ends_with("Other1")) continue;
    EXPECT_EQ(dir.Exists(e.name) || std::filesystem::is_symlink(dir.Path(e.name)), !e.goes);
  }
  EXPECT_EQ(dir.Read("real/kept"), "kept");
}

// The real calls, but the old file is swapped for something else just
// before the comparison opens it again: the window a hostile user could hit.
class SwappingFiles final : public ForwardingFiles {
 public:
  explicit SwappingFiles(std::function<void()> swap) : swap_(std::move(swap)) {}
  int Open(int folderFd, const std::string& path, int flags, mode_t mode, uint64_t* size) override {
    if (!(flags & O_CREAT) && path == "NEWS.ASC" && swap_) std::exchange(swap_, nullptr)();
    return ForwardingFiles::Open(folderFd, path, flags, mode, size);
  }

 private:
  std::function<void()> swap_;
};

// The comparison with the old file reads only the regular file that was
// judged: a FIFO (which would hold the run for ever), a link to one, or
// another file of the same bytes put in its place counts as changed, and
// the new file goes in.
TEST_F(DosReplaceTest, TheOldFileIsComparedOnlyWhileItIsTheOneJudged) {
  const std::string old = dir.Path("NEWS.ASC");
  const struct {
    std::function<void()> swap;  // nothing: the old file is left alone
    bool unchanged;
  } cases[] = {
      {[&] {
         std::filesystem::remove(old);
         ASSERT_EQ(mkfifo(old.c_str(), 0600), 0);
       },
       false},
      {[&] {
         ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
         std::filesystem::remove(old);
         ASSERT_EQ(symlink(dir.Path("fifo").c_str(), old.c_str()), 0);
       },
       false},
      {[&] {
         dir.Write("copy", "same");
         std::filesystem::rename(dir.Path("copy"), old);
       },
       false},
      {nullptr, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(old);
    std::filesystem::remove(dir.Path("fifo"));
    dir.Write("NEWS.ASC", "same");
    SwappingFiles files(c.swap);
    dos.files = &files;
    DosReplacement replacement;
    ASSERT_EQ(DosBeginReplace(dos, "D:\\NEWS.ASC", &replacement), 0);
    size_t written = 0;
    DosStatus status = 0;
    DosWriteString(dos, replacement.handle, "same", &written, &status);
    EXPECT_EQ(DosReplacementUnchanged(dos, replacement), c.unchanged);
    DosAbandonReplace(dos, replacement);
  }
}

}  // namespace
