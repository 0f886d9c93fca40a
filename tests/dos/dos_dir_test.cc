// Drives, their current directories and the existence tests.
#include "dos/dos_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Makes a folder the process's working directory for the life of the object.
class WorkingDirectory {
 public:
  // The old directory is saved in the initialiser, before the body changes it. The working
  // directory belongs to the whole process, so nested objects have to end in reverse order.
  explicit WorkingDirectory(const std::string& path) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

TEST(DosHostTest, DriveCIsTheHostRootAndStartsInTheWorkingDirectory) {
  TempDir dir;
  dir.Write("news/item.txt", "item");
  // Declared after `dir`, so it is destroyed first and the process has left the folder before
  // `dir` goes, also when an ASSERT ends the test early.
  WorkingDirectory cwd(dir.Path("news"));
  // Read back from the system, so links in the path are already resolved. Without its leading
  // slash and with the separators turned, /tmp/a/news becomes tmp\a\news.
  std::string dosDir = std::filesystem::current_path().string().substr(1);
  std::replace(dosDir.begin(), dosDir.end(), '/', '\\');

  // Has to follow the change of directory, since drive C starts in the directory the process is in
  // at this point.
  Dos dos = MakeHostDos();
  EXPECT_EQ(DosGetDrive(dos), 'C');
  EXPECT_EQ(DosGetDir(dos), dosDir);
  EXPECT_TRUE(DosFileExists(dos, "ITEM.TXT"));
  EXPECT_TRUE(DosFileExists(dos, "C:item.txt"));
  EXPECT_TRUE(DosFileExists(dos, "C:\\" + dosDir + "\\ITEM.TXT"));
  EXPECT_FALSE(DosFileExists(dos, "D:\\ITEM.TXT"));  // no other drive
  ASSERT_EQ(DosChangeDir(dos, "\\"), 0);
  EXPECT_EQ(DosGetDir(dos), "");
  // Without a leading backslash the name is relative, so it is found only because the root is now
  // current.
  EXPECT_TRUE(DosFileExists(dos, dosDir + "\\ITEM.TXT"));
}

class DosDirTest : public DosFixture {
 protected:
  DosDirTest() { DosMapDrive(dos, 'e', other.path()); }

  // The current directory of a drive, whichever drive is current.
  std::string DirOf(char letter) const {
    std::string joined;
    // The drive must be mapped, since its entry is dereferenced. A drive at its root has no
    // components and gives an empty string.
    for (const std::string& component : dos.drives[DriveIndex(letter)]->currentDir) {
      joined += joined.empty() ? "" : "\\";
      joined += component;
    }
    return joined;
  }

  TempDir other;
};

TEST_F(DosDirTest, SetDriveIgnoresLettersWithoutADrive) {
  struct Case {
    std::string_view text;
    char drive;
  };
  // The rows share one Dos and run in order, so an ignored text shows the drive an earlier row
  // chose: "1" and "F:" leave D, which "d" had set.
  const Case cases[] = {
      {"Q", 'C'}, {"", 'C'}, {"d", 'D'}, {"1", 'D'}, {"F:", 'D'}, {"E:\\NEWS", 'E'}, {"c", 'C'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DosSetDrive(dos, c.text);
    EXPECT_EQ(DosGetDrive(dos), c.drive);
  }
}

TEST_F(DosDirTest, EveryDriveKeepsItsOwnCurrentDirectory) {
  dir.MakeDir("news/sub");
  other.MakeDir("Arc");
  const std::string startOfC = DirOf('C');

  ASSERT_EQ(DosChangeDir(dos, "D:\\NEWS"), 0);
  EXPECT_EQ(DirOf('C'), startOfC);
  DosSetDrive(dos, "D");
  EXPECT_EQ(DosGetDir(dos), "news");  // spelt as on the host

  struct Step {
    std::string_view path;
    const char* dDir;
    const char* eDir;
  };
  // Each row starts where the one before ended. A path with a drive letter moves that drive alone:
  // "E:.." takes E from Arc to its root while D stays in news. Going up from a root stays there,
  // so "D:\\..\\..\\NEWS" is news.
  const Step steps[] = {
      {"SUB", "news\\sub", ""},
      {"E:\\ARC", "news\\sub", "Arc"},
      {"..", "news", "Arc"},
      {"E:..", "news", ""},
      {"E:arc", "news", "Arc"},
      {"\\", "", "Arc"},
      {"D:news/./SUB", "news\\sub", "Arc"},
      {"D:\\..\\..\\NEWS", "news", "Arc"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.path);
    EXPECT_EQ(DosChangeDir(dos, step.path), 0);
    EXPECT_EQ(DirOf('D'), step.dDir);
    EXPECT_EQ(DirOf('E'), step.eDir);
    EXPECT_EQ(DosGetDrive(dos), 'D');
    EXPECT_EQ(DirOf('C'), startOfC);
  }
  DosSetDrive(dos, "E");
  EXPECT_EQ(DosGetDir(dos), "Arc");
}

TEST_F(DosDirTest, ChangeDirRejectsWhatIsNotADirectory) {
  dir.Write("news/item.txt", "item");
  ASSERT_EQ(DosChangeDir(dos, "D:\\NEWS"), 0);
  // Files, missing folders, an unmapped drive and an empty name all give one status, and D must
  // still be in news after each.
  for (std::string_view path :
       {"D:\\MISSING", "D:\\NEWS\\ITEM.TXT", "D:\\NOPE\\NEWS", "Q:\\", "ITEM.TXT", ""}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(DosChangeDir(dos, path), kDosPathNotFound);
    EXPECT_EQ(DirOf('D'), "news");
    EXPECT_EQ(DosGetDrive(dos), 'C');
  }
}

TEST_F(DosDirTest, DirExistsLeavesDrivesAndDirectoriesAsTheyWere) {
  dir.Write("news/sub/item.txt", "item");
  other.MakeDir("arc/old");
  // Both drives are moved off their roots, so a look-up that changed directory and went back to
  // the wrong place would be noticed.
  ASSERT_EQ(DosChangeDir(dos, "D:\\NEWS"), 0);
  ASSERT_EQ(DosChangeDir(dos, "E:\\ARC"), 0);
  DosSetDrive(dos, "D");
  const std::string startOfC = DirOf('C');
  struct Case {
    std::string_view path;
    bool exists;
  };
  // "E:SUB" is looked for in E's own arc and fails, although D's current directory has a SUB.
  const Case cases[] = {
      {"SUB", true},
      {"D:\\NEWS\\SUB", true},
      {"E:\\ARC\\OLD", true},
      {"E:OLD", true},
      {"e:\\", true},
      {"..", true},
      {"C:\\", true},
      {"D:", true},
      {"E:\\MISSING", false},
      {"E:SUB", false},
      {"Q:\\", false},
      {"SUB\\ITEM.TXT", false},
      {"D:\\NOPE\\SUB", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DosDirExists(dos, c.path), c.exists);
    EXPECT_EQ(DosGetDrive(dos), 'D');
    EXPECT_EQ(DirOf('D'), "news");
    EXPECT_EQ(DirOf('E'), "arc");
    EXPECT_EQ(DirOf('C'), startOfC);
  }
}

TEST_F(DosDirTest, DirExistsTakesLongPathsWhole) {
  const std::string folder = std::string(62, 'A') + "B";
  dir.MakeDir(folder + "/" + std::string(100, 'C'));
  const std::string path = "D:\\" + folder;
  EXPECT_TRUE(DosDirExists(dos, path + "\\" + std::string(100, 'C')));
  // The added C makes a folder name that does not exist. Cut after the 66 characters of `path` it
  // would match the real folder and wrongly succeed.
  EXPECT_FALSE(DosDirExists(dos, path + "C\\MORE"));
  // Only repeated backslashes make this path too long; it is refused, not shortened to the folder
  // that exists.
  EXPECT_FALSE(DosDirExists(dos, path + std::string(kDosNameLimit, '\\')));
  EXPECT_EQ(DosChangeDir(dos, path), 0);
  EXPECT_EQ(DirOf('D'), folder);
}

TEST_F(DosDirTest, FileExistsOnlyForFilesThatOpen) {
  dir.Write("news/item.txt", "item");
  dir.Write("ro.txt", "ro");
  dir.SetReadOnly("ro.txt");
  struct Case {
    std::string_view name;
    bool exists;
  };
  // The read-only file counts, so being able to read is enough, while a folder of the right name
  // does not.
  const Case cases[] = {
      {"D:\\NEWS\\ITEM.TXT", true},   {"D:\\RO.TXT", true},          {"D:\\NEWS", false},
      {"D:\\NEWS\\OTHER.TXT", false}, {"E:\\NEWS\\ITEM.TXT", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DosFileExists(dos, c.name), c.exists);
  }
  EXPECT_TRUE(std::all_of(dos.handleFds.begin(), dos.handleFds.end(), [](int fd) {
    return fd < 0;
  })) << "a handle was left open";
}

}  // namespace
