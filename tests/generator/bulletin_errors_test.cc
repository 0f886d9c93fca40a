// How a run fails once the bulletins are being made: the report, the exit
// status, and what the two output files hold afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/config_fields.h"
#include "services/dos.h"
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
  OrvoResult Run(std::map<int, std::string> lines, long fileSizeLimit = 0) {
    dir_.Write("ORVO.CFG", FixtureSettingsFile(std::move(lines), dir_.Path("news") + "/",
                                               dir_.Path("out") + "/"));
    return RunOrvoIn(dir_.path(), {"ORVO.CFG"}, fileSizeLimit);
  }
  std::string Ansi() const { return dir_.Read("out/NEWS.ANS"); }
  std::string Ascii() const { return dir_.Read("out/NEWS.ASC"); }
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
    dir_.Write("out/NEWS.ANS", "old colour");
    dir_.Write("out/NEWS.ASC", "old plain");
    AddItem("FIRST.TXT", c.item, 20);
    OrvoResult result = Run({});
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(Has(result.output, "Error decription: " + c.message)) << result.output;
    EXPECT_EQ(Ansi(), "old colour");
    EXPECT_EQ(Ascii(), "old plain");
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

// The text without its last line (and that line's CR LF).
std::string WithoutLastLine(const std::string& text) {
  size_t end = text.rfind("\r\n", text.size() - 3);
  return text.substr(0, end + 2);
}

TEST_F(BulletinErrorsTest, ALaterItemThatFailsKeepsTheBulletinsBefore) {
  AddItem("NEW.TXT", kGood, 20);
  ASSERT_EQ(Run({}).status, 0);
  // Bulletin 1 and nothing after it: no credit line.
  const std::string ansi = WithoutLastLine(Ansi()), ascii = WithoutLastLine(Ascii());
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
    AddItem("OLD.TXT", c.item, 10);
    EXPECT_EQ(Run({}).status, c.status);
    EXPECT_TRUE(Ansi() == ansi);
    EXPECT_TRUE(Ascii() == ascii);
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

TEST_F(BulletinErrorsTest, OutputFilesThatCannotBeCreated) {
  AddItem("FIRST.TXT", kGood, 20);
  OrvoResult ansi = Run({{kOutputPath, dir_.Path("missing") + "/"}});
  EXPECT_EQ(ansi.status, 14);
  EXPECT_TRUE(Has(ansi.output, "Unresolved error creating/writing to color output file.\n\n"));

  OrvoResult ascii = Run({{kAsciiOutputName, "MISSING/NEWS.ASC"}});
  EXPECT_EQ(ascii.status, 15);
  EXPECT_TRUE(dir_.Exists("out/NEWS.ANS"));
  EXPECT_EQ(Ansi(), "");
}

TEST_F(BulletinErrorsTest, MastheadThatCannotBeCopied) {
  AddItem("FIRST.TXT", kGood, 20);
  // "NONE" counts only in capitals; "none" names a file that is not there.
  for (const std::string& masthead : {std::string("none"), dir_.Path("no/such.asc")}) {
    SCOPED_TRACE(masthead);
    OrvoResult result = Run({{kAsciiMasthead, masthead}});
    EXPECT_EQ(result.status, 17);
    EXPECT_TRUE(Has(result.output, "Error copying ASCII/ANSI header files."));
    EXPECT_FALSE(dir_.Exists("out/NEWS.ASC"));
  }
}

// The lines of a file, each with its CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    end = end == std::string::npos ? text.size() : end + 2;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The first `count` lines joined again.
std::string FirstLines(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i];
  return text;
}

// The line of `lines` that a file cut at `limit` bytes breaks off in.
size_t LineCutAt(const std::vector<std::string>& lines, long limit) {
  long end = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    end += static_cast<long>(lines[i].size());
    if (end > limit) return i;
  }
  return lines.size();
}

TEST_F(BulletinErrorsTest, AFullDiskIsNeverASuccess) {
  AddItem("FIRST.TXT", kGood, 20);
  AddItem("SECOND.TXT", kGood, 19);
  ASSERT_EQ(Run({}).status, 0);
  const std::vector<std::string> ansi = LinesOf(Ansi()), ascii = LinesOf(Ascii());
  const long ansiSize = static_cast<long>(Ansi().size());

  // The colour file hits the limit mid-way, or only on its closing lines:
  // the plain file then holds the lines before the one that failed.
  for (long limit : {ansiSize / 3, ansiSize - 3}) {
    SCOPED_TRACE(limit);
    OrvoResult result = Run({}, limit);
    EXPECT_EQ(result.status, 18);
    EXPECT_TRUE(Has(result.output,
                    "Error writing to color output file.\n"
                    "Out of disk space or unresolved internal error.\n"));
    EXPECT_EQ(Ansi(), Ansi().substr(0, static_cast<size_t>(limit)));
    EXPECT_TRUE(Ascii() == FirstLines(ascii, LineCutAt(ansi, limit)));
  }

  // A big plain masthead makes the plain file reach the limit first: the
  // colour file keeps the lines up to the one that failed.
  const std::string masthead(static_cast<size_t>(ansiSize), '=');
  dir_.Write("TOP.ASC", masthead);
  const long limit = ansiSize + static_cast<long>(Ascii().size()) / 2;
  OrvoResult result = Run({{kAsciiMasthead, dir_.Path("TOP.ASC")}}, limit);
  EXPECT_EQ(result.status, 19);
  EXPECT_TRUE(Has(result.output, "Error writing to ASCII output file.:\n"));
  EXPECT_FALSE(Has(result.output, "Successful run"));
  EXPECT_TRUE(Ansi() == FirstLines(ansi, LineCutAt(ascii, limit - ansiSize) + 1));
}

TEST_F(BulletinErrorsTest, AFullDiskIsReportedBeforeALaterItemsError) {
  AddItem("FIRST.TXT", kGood, 20);
  AddItem("SECOND.TXT", std::string(40, 'H') + "\r\n", 19);  // would be error 11
  EXPECT_EQ(Run({}, 200).status, 18);
}

}  // namespace
