// The generator's small stages in process: the command line, the colour
// sequences and the error report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "generator/ansi_colors.h"
#include "generator/console.h"
#include "generator/error_report.h"
#include "generator/load_config.h"
#include "generator/news_item.h"

namespace {

// Collects what a Console prints.
class CapturedConsole {
 public:
  CapturedConsole() {
    console_.out = open_memstream(&data_, &size_);
    EXPECT_NE(console_.out, nullptr);
  }
  ~CapturedConsole() {
    EXPECT_EQ(std::fclose(console_.out), 0);
    std::free(data_);
  }
  Console& console() { return console_; }
  std::string Text() {
    EXPECT_EQ(std::fflush(console_.out), 0);
    return std::string(data_, size_);
  }

 private:
  Console console_;
  char* data_ = nullptr;
  size_t size_ = 0;
};

TEST(PrintableHostTextTest, ControlsAndStrayBytesAreShownAsHex) {
  const std::pair<std::string, std::string> cases[] = {
      {"/bbs/news/Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.txt",
       "/bbs/news/Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.txt"},
      {"a\nA run would succeed.", "a\\x0AA run would succeed."},
      {"\x1B[2J\x7F\t", "\\x1B[2J\\x7F\\x09"},
      {"\xFF.txt", "\\xFF.txt"},
      {"cut \xC3", "cut \\xC3"},
      {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
      {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(PrintableHostText(name), shown);
  }
}

TEST(ConvertSettingsTest, EachNumberLineByItsLine) {
  RunSettings settings;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    const char* value = FieldInfo(line).defaultValue;
    settings.record.Field(line) = value != nullptr ? value : "0";
  }
  settings.record.Field(kLayoutMode) = "6";
  settings.record.Field(kPageLength) = "-4";
  settings.record.Field(kOddRowBg) = "5";
  settings.record.Field(kMatBg) = " 2.5";  // halves go to the even neighbour
  settings.record.Field(kBulletinCount) = "29";
  settings.record.Field(kOutputPath) = "C:\\OUT\\";
  ConvertSettings(settings);
  EXPECT_EQ(settings.Number(kLayoutMode), 6);
  EXPECT_EQ(settings.Number(kPageLength), -4);
  EXPECT_EQ(settings.Number(kOddRowFg), 7);
  EXPECT_EQ(settings.Number(kOddRowBg), 5);
  EXPECT_EQ(settings.Number(kMatBg), 2);
  EXPECT_EQ(settings.Number(kBulletinCount), 29);
  EXPECT_EQ(settings.Text(kOutputPath), "C:\\OUT\\");
  for (int line = 1; line <= kConfigLineCount; ++line) {
    if (FieldInfo(line).kind != FieldKind::kNumber) {
      EXPECT_EQ(settings.numbers[line - 1], 0) << line;
    }
  }
}

TEST(AnsiColorsTest, BuildsTheFrameSequences) {
  RunState run;
  run.settings.SetNumber(kOddRowFg, 7);
  run.settings.SetNumber(kEvenRowFg, 14);
  run.settings.SetNumber(kEvenRowBg, 1);
  run.settings.SetNumber(kTitleFg, 8);
  run.settings.SetNumber(kBorderFg, 4);
  run.settings.SetNumber(kBorderBg, 1);
  run.settings.SetNumber(kMatBg, 3);
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);
  const FrameColors& c = run.layout.colors;
  auto sequence = [&run](ColorAttr color) { return ColorSequence(run.layout.ansi, color); };
  EXPECT_EQ(sequence(c.oddRow), "\x1b[0m\x1b[37;40m");
  EXPECT_EQ(sequence(c.evenRow), "\x1b[1m\x1b[33;44m");
  EXPECT_EQ(sequence(c.title), "\x1b[1m\x1b[30;40m");
  EXPECT_EQ(sequence(c.border), "\x1b[0m\x1b[31;44m");  // the PC's red is ANSI 1
  EXPECT_EQ(sequence(c.mat), "\x1b[0m\x1b[30;46m");
  EXPECT_EQ(run.layout.ansi.clearScreenSeq, "");
}

TEST(AnsiColorsTest, ClearScreenOnlyForOne) {
  for (int value : {0, 1, 2, -1}) {
    RunState run;
    run.settings.SetNumber(kScreenClearOn, static_cast<int16_t>(value));
    run.layout.ansi = BuildAnsiTables(run.settings);
    EXPECT_EQ(run.layout.ansi.clearScreenSeq, value == 1 ? "\x1b[2J" : "") << value;
  }
}

// The report of `code` for item 2, C:\NEWS\Second.txt (the failure of the
// settings as `kind` when a bad settings line is given).
std::string ReportFor(int code, int badLine = 0, FailureCase kind = FailureCase::kOutOfRange) {
  RunState run;
  run.settings.record.Field(kInputPath) = "C:\\NEWS\\";
  run.news.names = {"FIRST.TXT", "Second.txt"};
  Failure failure = ItemFailure({.code = static_cast<RunError>(code)}, run.settings, run.news, 2);
  if (failure.code == RunError::kSettingsDamaged) {
    failure.kind = badLine != 0 ? kind : FailureCase::kIncomplete;
    failure.line = badLine;
  }
  CapturedConsole captured;
  ReportError(failure, captured.console());
  return captured.Text();
}

TEST(ReportErrorTest, PrintsTheFrameAroundTheMessage) {
  EXPECT_EQ(ReportFor(2),
            "\a\n\nAn ERROR has occurred!!!!!\n"
            "Error decription: Unable to open configuration file.\n"
            "Make sure that spelling and path are given correctly.\n"
            "\n"
            "Please refer to your manual for further assistance.\n"
            "If problems persist, PLEASE contact one of the support sites.\n"
            "\n"
            "\n"
            "Thank you for using ORVO 2.0!\n");
}

TEST(ReportErrorTest, EveryCodeHasItsMessage) {
  struct Case {
    int code;
    const char* message;  // the lines between "Error decription: " and the frame's empty line
  };
  const Case cases[] = {
      {1,
       "You failed to specify a configuration file name.\n"
       "ORVO is invoked as \xE2\x96\xA0 ORVO filename.cfg \xE2\x96\xA0 (path may be included).\n"},
      {3,
       "Cannot read configuration file. Exists but is unreadable.\n"
       "This error may be corrected by increasing DOS' FILES=? statement.\n"},
      {4,
       "No files to process in given extension and path.\n"
       "Check the path and run ORVOCFG.EXE once again.\n"},
      {5,
       "Configuration file is incomplete or damaged.\n"
       "Re-run ORVOCFG and save the configuration again.\n"},
      {6,
       "Unable to close CFG file.\n"
       "Re-run ORVOCFG.EXE and use a different CFG output filename.\n"},
      {7,
       "Unable to delete old data files.\n"
       "Insure that the READ-ONLY flag is not set on these files.\n"},
      {8, "Unable to open C:\\NEWS\\Second.txt.\n"},
      {9,
       "File to be processed is in excess of 15,000 bytes!\n"
       "Use a smaller file or convert this file into smaller fragments.\n"},
      {10, "Unresolved error reading a data file.\n"},
      {11,
       "The headline in Second.txt is too long.\n"
       "Reduce the length of the headline to 30 characters or less.\n"},
      {12,
       "The file Second.txt file has NO header.\n"
       "Add a header or delete leading blankline.\n"},
      {13,
       "ORVO has encountered a line too long to be processed in Second.txt.\n"
       "All lines must be <= 63 characters. Reduce the line length.\n"},
      {14, "Unresolved error creating/writing to color output file.\n"},
      {15, "Unresolved error creating/writing to ASCII output file.\n"},
      {16,
       "Error deleting old ASCII/ANSI output file(s).\n"
       "Insure that the path given is correct.\n"},
      {17,
       "Error copying ASCII/ANSI header files.\n"
       "Make sure that paths given are correct.\n"},
      {18,
       "Error writing to color output file.\n"
       "Out of disk space or unresolved internal error.\n"},
      {19,
       "Error writing to ASCII output file.:\n"
       "Out of disk space or unresolved internal error.\n"},
  };
  const std::string head = "Error decription: ";
  const std::string tail = "\nPlease refer to your manual";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string report = ReportFor(c.code);
    size_t from = report.find(head) + head.size();
    EXPECT_EQ(report.substr(from, report.find(tail) - from), c.message);
  }
}

TEST(ReportErrorTest, SettingsALineOfWhichIsWrong) {
  EXPECT_NE(
      ReportFor(5, 17).find("Error decription: Configuration file is incomplete or damaged.\n"
                            "Line 17 of the configuration file holds a value out of range.\n"),
      std::string::npos);
  EXPECT_NE(ReportFor(5, 4, FailureCase::kSameOutputFile)
                .find("Error decription: Configuration file is incomplete or damaged.\n"
                      "Lines 3 and 4 of the configuration file name the same output file.\n"),
            std::string::npos);
}

}  // namespace
