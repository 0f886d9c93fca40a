// How a run fails once the bulletins are being made: the report, the exit
// status, and what the two output files hold afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "tests/support/faulty_files.h"
#include "tests/support/orvo_in_process.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kGood = "A good headline\r\nSome text.\r\n";

class BulletinErrorsTest : public ::testing::Test {
 protected:
  BulletinErrorsTest() { dir_.MakeDir("out"); }

  // Item `day` days into December: a later day is a newer item.
  void AddItem(const std::string& name, const std::string& text, int day) {
    dir_.Write("news/" + name, text);
    dir_.SetModified("news/" + name, LocalTime(2026, 12, day, 12, 0, 0));
  }
  OrvoResult Run(std::map<int, std::string> lines) {
    WriteSettings(std::move(lines));
    return RunOrvoIn(dir_.path(), {"ORVO.CFG"});
  }
  // A run in this process on a disk where no file grows beyond `limit` bytes.
  OrvoResult RunOnFullDisk(std::map<int, std::string> lines, uint64_t limit) {
    WriteSettings(std::move(lines));
    FaultyFiles disk;
    disk.LimitFileSize(limit);
    return RunOrvoInProcess(dir_.path(), "ORVO.CFG", disk);
  }
  void WriteSettings(std::map<int, std::string> lines) {
    dir_.Write("ORVO.CFG", FixtureSettingsFile(std::move(lines), dir_.Path("news") + "/",
                                               dir_.Path("out") + "/"));
  }
  std::string Ansi() const { return dir_.Read("out/NEWS.ANS"); }
  std::string Ascii() const { return dir_.Read("out/NEWS.ASC"); }
  // The output folder's names: no temporary file may be among them.
  std::set<std::string> OutputFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("out")))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Makes both bulletin files old ones a failed run must leave alone.
  void WriteOldFiles() const {
    dir_.Write("out/NEWS.ANS", "old colour");
    dir_.Write("out/NEWS.ASC", "old plain");
  }
  void ExpectOldFiles() const {
    EXPECT_EQ(Ansi(), "old colour");
    EXPECT_EQ(Ascii(), "old plain");
    EXPECT_EQ(OutputFolder(), (std::set<std::string>{"NEWS.ANS", "NEWS.ASC"}));
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  TempDir dir_;
};

TEST_F(BulletinErrorsTest, AFirstItemThatFailsLeavesTheOldFilesAlone) {
  struct Case {
    const char* what;
    std::string item;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"too big", "Head\r\n" + std::string(14995, 'x'), 9,
       "File to be processed is in excess of 15,000 bytes!"},
      {"long headline", std::string(31, 'H') + "\r\n", 11,
       "The headline in FIRST.TXT is too long."},
      {"no headline", "\r\nBody\r\n", 12, "The file FIRST.TXT file has NO header."},
      {"empty file", "", 12, "The file FIRST.TXT file has NO header."},
      {"long line", "Head\r\n" + std::string(64, 'x') + "\r\n", 13,
       "ORVO has encountered a line too long to be processed in FIRST.TXT."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteOldFiles();
    AddItem("FIRST.TXT", c.item, 20);
    OrvoResult result = Run({});
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(Has(result.output, "Error decription: " + c.message)) << result.output;
    ExpectOldFiles();
  }
}

TEST_F(BulletinErrorsTest, ExactlyFifteenThousandBytesIsAccepted) {
  std::string item = "Head\r\n";
  while (item.size() + 62 <= 15000) item += std::string(60, 'x') + "\r\n";
  item += std::string(15000 - item.size() - 2, 'y') + "\r\n";
  ASSERT_EQ(item.size(), 15000u);
  AddItem("FIRST.TXT", item, 20);
  EXPECT_EQ(Run({}).status, 0);
}

// Sizes are counted in 64 bits: a sparse item of 5 GiB is that large in the
// message, not 4 GiB less a byte.
TEST_F(BulletinErrorsTest, AnItemOfGibibytesIsReportedByItsSize) {
  AddItem("HUGE.TXT", "Head\r\n", 20);
  ASSERT_EQ(truncate(dir_.Path("news/HUGE.TXT").c_str(), 5LL << 30), 0);
  const OrvoResult result = Run({});
  EXPECT_EQ(result.status, 9);
  EXPECT_TRUE(Has(result.errors, "news item of 5368709120 bytes, more than 15000"))
      << result.errors;
}

TEST_F(BulletinErrorsTest, ALaterItemThatFailsLeavesTheOldFiles) {
  AddItem("NEW.TXT", kGood, 20);
  struct Case {
    int status;
    std::string item;
  };
  const Case cases[] = {
      {9, "Head\r\n" + std::string(15000, 'x')},
      {11, std::string(31, 'H') + "\r\n"},
      {12, "\r\n"},
      {13, "Head\r\n" + std::string(64, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    WriteOldFiles();
    AddItem("OLD.TXT", c.item, 10);
    EXPECT_EQ(Run({}).status, c.status);
    ExpectOldFiles();
  }
}

TEST_F(BulletinErrorsTest, ItemThatCannotBeOpenedShowsItsFullName) {
  // The search pattern fits the longest name the host takes, the item's full
  // name does not (the path is made long with "./" steps).
  const std::string inputPath = LongNameOf(dir_.Path("news"), kDosNameLimit - 8);
  AddItem("LONGNAME.TXT", kGood, 20);
  OrvoResult result = Run({{kInputPath, inputPath}});
  EXPECT_EQ(result.status, 8);
  EXPECT_TRUE(Has(result.output, "Error decription: Unable to open " + inputPath +
                                     "LONGNAME.TXT.\n\nPlease refer"))
      << result.output;
}

// A path without its final separator names the folder, as one with it.
TEST_F(BulletinErrorsTest, PathsWithoutTheirSeparatorNameTheirFolders) {
  AddItem("PREA.TXT", kGood, 20);
  dir_.MakeDir("out");
  OrvoResult result = Run({{kInputPath, dir_.Path("news")}, {kOutputPath, dir_.Path("out")}});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(dir_.Exists("out/NEWS.ANS"));
  EXPECT_FALSE(dir_.Exists("outNEWS.ANS"));
}

TEST_F(BulletinErrorsTest, OutputFilesThatCannotBeCreated) {
  AddItem("FIRST.TXT", kGood, 20);
  OrvoResult ansi = Run({{kOutputPath, dir_.Path("missing") + "/"}});
  EXPECT_EQ(ansi.status, 14);
  EXPECT_TRUE(Has(ansi.output, "Unresolved error creating/writing to color output file.\n\n"));

  WriteOldFiles();
  EXPECT_EQ(Run({{kAsciiOutputName, "MISSING/NEWS.ASC"}}).status, 15);
  ExpectOldFiles();

  // A read-only bulletin file is refused before anything is written.
  dir_.SetReadOnly("out/NEWS.ANS");
  EXPECT_EQ(Run({}).status, 14);
  ExpectOldFiles();
}

TEST_F(BulletinErrorsTest, MastheadThatCannotBeCopied) {
  AddItem("FIRST.TXT", kGood, 20);
  // "NONE" counts only in capitals; "none" names a file that is not there.
  for (const std::string& masthead : {std::string("none"), dir_.Path("no/such.asc")}) {
    SCOPED_TRACE(masthead);
    WriteOldFiles();
    OrvoResult result = Run({{kAsciiMasthead, masthead}});
    EXPECT_EQ(result.status, 17);
    EXPECT_TRUE(Has(result.output, "Error copying ASCII/ANSI header files."));
    ExpectOldFiles();
  }
}

TEST_F(BulletinErrorsTest, AFullDiskIsNeverASuccess) {
  AddItem("FIRST.TXT", kGood, 20);
  AddItem("SECOND.TXT", kGood, 19);
  ASSERT_EQ(Run({}).status, 0);
  const uint64_t ansiSize = Ansi().size();

  // The colour file hits the limit mid-way, or only on its closing lines.
  for (uint64_t limit : {ansiSize / 3, ansiSize - 3}) {
    SCOPED_TRACE(limit);
    WriteOldFiles();
    OrvoResult result = RunOnFullDisk({}, limit);
    EXPECT_EQ(result.status, 18);
    EXPECT_TRUE(Has(result.output,
                    "Error writing to color output file.\n"
                    "Out of disk space or unresolved internal error.\n"));
    ExpectOldFiles();
  }

  // A big plain masthead makes the plain file reach the limit first.
  dir_.Write("TOP.ASC", std::string(static_cast<size_t>(ansiSize), '='));
  WriteOldFiles();
  OrvoResult result = RunOnFullDisk({{kAsciiMasthead, dir_.Path("TOP.ASC")}}, ansiSize + 100);
  EXPECT_EQ(result.status, 19);
  EXPECT_TRUE(Has(result.output, "Error writing to ASCII output file.:\n"));
  EXPECT_FALSE(Has(result.output, "Successful run"));
  ExpectOldFiles();
}

TEST_F(BulletinErrorsTest, AFullDiskIsReportedBeforeALaterItemsError) {
  AddItem("FIRST.TXT", kGood, 20);
  AddItem("SECOND.TXT", std::string(40, 'H') + "\r\n", 19);  // would be error 11
  EXPECT_EQ(RunOnFullDisk({}, 200).status, 18);
}

}  // namespace
