#include "editor/qualify_name.h"

#include <gtest/gtest.h>

#include "dos/dos_dir.h"
#include "tests/support/temp_dir.h"

namespace {

class FileSpecTest : public ::testing::Test {
 protected:
  FileSpecTest() {
    dir.MakeDir("orvo/sub");
    dir.MakeDir("longdirname");
    dir.Write("orvo/orvo.cfg", "x");
    DosMapDrive(dos, 'D', dir.path());
    DosSetDrive(dos, "D");
  }
  TempDir dir;
  Dos dos = MakeHostDos();
};

TEST_F(FileSpecTest, ResultsAndFullSpecifications) {
  struct Case {
    std::string name;
    std::string extension;
    int result;
    std::string full;
  };
  const Case cases[] = {
      {"d:/orvo/orvo.cfg", "", kSpecValid, "D:\\ORVO\\ORVO.CFG"},
      {"D:\\ORVO\\NEW.CFG", "", kSpecValid, "D:\\ORVO\\NEW.CFG"},
      // Host names are taken whole.
      {"D:\\ORVO\\ABCDEFGHI.TEXT", "", kSpecValid, "D:\\ORVO\\ABCDEFGHI.TEXT"},
      {"d:/longdirname/settings.cfg.old", "", kSpecValid, "D:\\LONGDIRNAME\\SETTINGS.CFG.OLD"},
      {"D:\\ORVO\\SUB\\..\\X.CFG", "", kSpecValid, "D:\\ORVO\\X.CFG"},
      {"D:\\ORVO\\.\\X", ".txt", kSpecValid, "D:\\ORVO\\X.TXT"},
      {"D:\\ORVO", "", kSpecValid, "D:\\ORVO\\*.*"},  // an existing directory
      {"D:\\ORVO\\", "", kSpecValid, "D:\\ORVO\\*.*"},
      {"D:\\ORVO\\SUB\\..", "", kSpecValid, "D:\\ORVO\\*.*"},
      {"D:", "", kSpecValid, "D:\\*.*"},
      {"ORVO.CFG", "", kSpecValid, "D:\\ORVO.CFG"},  // the current directory is the root
      {"", "", kSpecInvalid, ""},
      {"D:\\OR VO.CFG", "", kSpecInvalid, ""},
      {"D:\\A+B.CFG", "", kSpecInvalid, ""},
      {"D:\\X:Y", "", kSpecInvalid, ""},
      {"DX:\\Y", "", kSpecInvalid, ""},
      {"D:\\ORVO\\\\X.CFG", "", kSpecInvalid, "D:\\ORVO\\"},
      {"D:\\.CFG", "", kSpecInvalid, "D:\\"},
      {"D:\\..\\X.CFG", "", kSpecInvalid, "D:\\"},
      {"D:\\ORVO\\A.B.C", "", kSpecInvalid, "D:\\ORVO\\"},
      {"D:\\ORVO\\*.CFG", "", kSpecInvalid, ""},  // wildcards name no one file
      {"D:\\ORVO\\ORVO.CF?", "", kSpecInvalid, ""},
      {std::string("D:\\X\0Y", 6), "", kSpecValid, "D:\\X."},  // cut at the zero byte
      {"Q:\\X.CFG", "", kSpecNoDrive, "Q:\\X.CFG"},
      {"D:\\NOPE\\X.CFG", "", kSpecNoDirectory, "D:\\NOPE\\X.CFG"},
      {"D:\\LONGDIRN\\X.CFG", "", kSpecNoDirectory, "D:\\LONGDIRN\\X.CFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSpecCheck check = CheckFileSpec(dos, c.name, c.extension);
    EXPECT_EQ(check.result, c.result);
    EXPECT_EQ(check.fullSpec, c.full);
    EXPECT_EQ(DosGetDrive(dos), 'D');
  }
}

TEST_F(FileSpecTest, RelativeNamesTakeTheDrivesCurrentDirectory) {
  ASSERT_EQ(DosChangeDir(dos, "D:\\ORVO"), 0);
  EXPECT_EQ(CheckFileSpec(dos, "orvo.cfg", "").fullSpec, "D:\\ORVO\\ORVO.CFG");
  // On another drive: that drive's own current directory, the current drive kept.
  DosSetDrive(dos, "C");
  EXPECT_EQ(CheckFileSpec(dos, "D:sub\\x.cfg", "").fullSpec, "D:\\ORVO\\SUB\\X.CFG");
  EXPECT_EQ(DosGetDrive(dos), 'C');
}

TEST_F(FileSpecTest, LongHostFoldersAreTestedWhole) {
  const std::string deep = "home/sysop/enigma-bbs/config/a-folder-name-well-past-sixty-three";
  dir.MakeDir(deep);
  ASSERT_EQ(DosChangeDir(dos, "D:\\" + deep), 0);
  FileSpecCheck check = CheckFileSpec(dos, "orvo.cfg", "");
  EXPECT_EQ(check.result, kSpecValid);
  EXPECT_EQ(check.fullSpec,
            "D:\\HOME\\SYSOP\\ENIGMA-BBS\\CONFIG\\A-FOLDER-NAME-WELL-PAST-SIXTY-THREE\\ORVO.CFG");
  EXPECT_EQ(CheckFileSpec(dos, "D:/home/sysop/enigma-bbs/orvo.cfg", "").result, kSpecValid);
  EXPECT_EQ(CheckFileSpec(dos, "D:/home/sysop/enigma-bb/orvo.cfg", "").result, kSpecNoDirectory);
}

}  // namespace
