#include "editor/qualify_name.h"

#include <gtest/gtest.h>

#include "services/dos_dir.h"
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
      {"D:\\ORVO\\ABCDEFGHI.TEXT", "", kSpecValid, "D:\\ORVO\\ABCDEFGH.TEX"},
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
      {std::string("D:\\X\0Y", 6), "", kSpecValid, "D:\\X."},  // cut at the zero byte
      {"Q:\\X.CFG", "", kSpecNoDrive, "Q:\\X.CFG"},
      {"D:\\NOPE\\X.CFG", "", kSpecNoDirectory, "D:\\NOPE\\X.CFG"},
      // A directory name is cut to 8 characters before it is looked for.
      {"D:\\LONGDIRNAME\\X.CFG", "", kSpecNoDirectory, "D:\\LONGDIRN\\X.CFG"},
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

}  // namespace
