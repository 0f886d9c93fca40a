/*
 * Feeds settings text built in memory to the line splitter, the number parser and the range check,
 * and compares the outcomes with tables of expected results. The default lines are the common
 * base: one helper joins them into file bytes with at most one line swapped, and another splits
 * those bytes into a record. Because of that, the tidying and range cases pass through the
 * splitter too, and a range case sees the value as the splitter stored it. Lines are counted from
 * 1, as in the field constants.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The 29 lines the editor writes for a set-up where only the two paths were
// entered.
const char* const kDefaultLines[kConfigLineCount] = {
    "4", "C:\\OUT\\", "0", "0", "C:\\NEWS\\", "0", "NONE", "NONE", "0", "0",
    "0", "0",         "0", "0", "23",         "7", "0",    "7",    "0", "7",
    "0", "0",         "0", "7", "0",          "0", "0",    "0",    "10"};

// Line numbers start at 1, so the default overrideLine of 0 matches none and the defaults come out
// unchanged. `count` must not exceed kConfigLineCount, as it bounds the index into the array.
std::string JoinLines(int count, int overrideLine = 0, const std::string& value = {}) {
  std::string bytes;
  for (int line = 1; line <= count; ++line) {
    bytes += line == overrideLine ? value : kDefaultLines[line - 1];
    bytes += "\r\n";
  }
  return bytes;
}

// `value` must hold no LF: that would end its line early and push the later lines down by one.
ConfigRecord RecordWith(int line, const std::string& value) {
  ConfigRecord record;
  SplitConfigLines(JoinLines(kConfigLineCount, line, value), &record);
  return record;
}

TEST(SplitConfigLinesTest, TakesTwentyNineLinesEndingInCrLf) {
  ConfigRecord record;
  EXPECT_EQ(SplitConfigLines(JoinLines(29), &record), 29);
  EXPECT_EQ(record.Field(kOutputPath), "C:\\OUT\\");
  EXPECT_EQ(record.Field(kBulletinCount), "10");

  // Lines after the 29th are ignored.
  EXPECT_EQ(SplitConfigLines(JoinLines(29) + "extra\r\nmore\r\n", &record), 29);
  EXPECT_EQ(record.Field(kBulletinCount), "10");
}

// Text after the last CR LF is dropped, so the input has to end in one, as JoinLines output does.
std::string WithLineEnds(const std::string& crlf, const std::string& lineEnd) {
  std::string bytes;
  for (size_t at = 0, next; (next = crlf.find("\r\n", at)) != std::string::npos; at = next + 2) {
    bytes += crlf.substr(at, next - at) + lineEnd;
  }
  return bytes;
}

TEST(SplitConfigLinesTest, LinesEndAtLfWithOrWithoutCr) {
  const std::string crlf = JoinLines(29);
  std::string mixed = crlf;
  // Each pass strips one CR, then finds the next pair and leaves it whole. The step of 3 passes
  // that pair and the first character of the line after it, which works because no default line is
  // empty.
  for (size_t at = 0; (at = mixed.find("\r\n", at)) != std::string::npos; at += 3) {
    mixed.erase(at, 1);  // every other line end loses its CR
    at = mixed.find("\r\n", at);
    // Leaves before the step adds 3 to npos, which would wrap round to 2 and walk the text again.
    if (at == std::string::npos) break;
  }
  struct Case {
    const char* what;
    std::string bytes;
    int taken;
  };
  // Text after the last line end counts as a line when it is "10" but not when it is a bare CR.
  // With CR alone between the lines there is no LF at all, so the whole text is one unfinished
  // line.
  const Case cases[] = {
      {"CR LF", crlf, 29},
      {"LF", WithLineEnds(crlf, "\n"), 29},
      {"mixed", mixed, 29},
      {"no last line end", JoinLines(28) + "10", 29},
      {"LF, no last line end", WithLineEnds(JoinLines(28), "\n") + "10", 29},
      {"only a CR after the last line end", JoinLines(28) + "\r", 28},
      {"28 lines", JoinLines(28), 28},
      {"CR line ends are no line ends", WithLineEnds(crlf, "\r"), 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigRecord record;
    EXPECT_EQ(SplitConfigLines(c.bytes, &record), c.taken);
    if (c.taken == 29) {
      EXPECT_EQ(record.Field(kOutputPath), "C:\\OUT\\");
      EXPECT_EQ(record.Field(kBulletinCount), "10");
    }
  }
}

TEST(SplitConfigLinesTest, TidiesNameAndPathLinesAndKeepsCodes) {
  struct Case {
    int line;
    const char* written;
    const char* read;
  };
  // Trailing blanks go first, then a path gains a separator of its own kind: "/bbs/art \t" becomes
  // "/bbs/art/". An empty path, a bare drive and a path already ending in a separator gain
  // nothing.
  const Case cases[] = {
      {kOutputPath, "C:\\OUT\\ \t ", "C:\\OUT\\"},
      {kOutputPath, "/bbs/art", "/bbs/art/"},
      {kOutputPath, "/bbs/art \t", "/bbs/art/"},
      {kInputPath, "C:\\NEWS", "C:\\NEWS\\"},
      {kInputPath, "C:/bbs\\news", "C:/bbs\\news\\"},
      {kInputPath, "", ""},
      {kInputPath, "  ", ""},
      {kInputPath, "D:", "D:"},
      {kInputPath, "news/", "news/"},
      {kAnsiOutputName, "NEWS.ANS ", "NEWS.ANS"},
      {kInputExtension, "TXT\t", "TXT"},
      {kAsciiMasthead, "HEADS/NEWS.ASC  ", "HEADS/NEWS.ASC"},
      {kAnsiOutputName, " NEWS.ANS", " NEWS.ANS"},  // leading blanks are the name's
      {kPageStopCode, "Press a key  ", "Press a key  "},
      {kPageBreakCode, "\t", "\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.written);
    EXPECT_EQ(RecordWith(c.line, c.written).Field(c.line), c.read);
  }
}

TEST(SplitConfigLinesTest, DropsLoneCrKeepsEverythingElse) {
  ConfigRecord record;
  SplitConfigLines(JoinLines(29, kPageStopCode, "A\rB\rC"), &record);
  EXPECT_EQ(record.Field(kPageStopCode), "ABC");
  // This path already ends in a backslash, so the form feed and the blanks before it are not
  // trailing and stay.
  SplitConfigLines(JoinLines(29, kOutputPath, "  c:\\Out\\ \x0C\\"), &record);
  EXPECT_EQ(record.Field(kOutputPath), "  c:\\Out\\ \x0C\\");
}

TEST(ParseConfigNumberTest, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  };
  // Ties round to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4. The range counts after
  // rounding, so "32767.5" becomes 32768 and has no value, while text without digits is 0.
  const Case cases[] = {
      {"7", 7},
      {"  15", 15},
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"1e3", 1},
      {"+5", 5},
      {"-3", -3},
      {"-", 0},
      {"0.49", 0},
      {"0.5", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"2.50", 2},
      {"2.51", 3},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {".5", 0},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"32767.5", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0010", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseConfigNumber(c.text), c.value);
  }
}

TEST(FirstLineOutOfRangeTest, ChecksEveryNumberAgainstItsLine) {
  struct Case {
    int line;
    const char* value;
    bool rejected;
  };
  // Values are rounded before they are compared: "7.4" reads as 7 and passes, "7.5" reads as 8 and
  // fails. Page length takes 0 and -5, but 70000 does not fit in 16 bits.
  const Case cases[] = {
      {kLayoutMode, "1", false},
      {kLayoutMode, "6", false},
      {kLayoutMode, "0", true},
      {kLayoutMode, "7", true},
      {kOddRowFg, "15", false},
      {kOddRowFg, "16", true},
      {kOddRowBg, "7", false},
      {kOddRowBg, "8", true},
      {kTitleFg, "-1", true},
      {kMatBg, "8", true},
      {kBorderBg, "7.4", false},
      {kBorderBg, "7.5", true},
      // A count that reads as 0 would delete every item.
      {kBulletinCount, "1", false},
      {kBulletinCount, "0", true},
      {kBulletinCount, "0.4", true},
      {kBulletinCount, "-1", true},
      {kBulletinCount, "32767", false},
      {kBulletinCount, "40000", true},
      {kPageLength, "0", false},
      {kPageLength, "-5", false},
      {kPageLength, "70000", true},
      {kPageBreakOn, "99999", true},
      {kPageStopOn, "2", false},
      // A number line in use must hold a number where one is looked for.
      {kPageBreakOn, "", true},
      {kScreenClearOn, "  ", true},
      {kPageLength, "ten", true},
      {kOddRowFg, "-", true},
      {kTitleBg, "+.", true},
      {kPageStopOn, "x1", true},
      {kLayoutMode, " +4x", false},
      {kMatBg, ".5", false},
      {kPageStopOn, "-.0", false},
      // Reserved and text lines are never numbers.
      {22, "99999", false},
      {12, "-7", false},
      {kPageStopCode, "99999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.value);
    EXPECT_EQ(FirstLineOutOfRange(RecordWith(c.line, c.value)), c.rejected ? c.line : 0);
  }
}

TEST(FirstLineOutOfRangeTest, NamesTheFirstBadLine) {
  ConfigRecord record = RecordWith(kEvenRowBg, "9");
  // Set on the record directly, past the splitter, so that two lines are bad at once.
  record.Field(kTitleFg) = "20";
  EXPECT_EQ(FirstLineOutOfRange(record), kEvenRowBg);
  EXPECT_EQ(ConfigNumber(RecordWith(kPageLength, " 2.5"), kPageLength), 2);
}

}  // namespace
