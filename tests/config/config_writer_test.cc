#include "config/config_writer.h"

#include <gtest/gtest.h>

#include "config/config_reader.h"

namespace {

// The editor's start values (as the editor holds them before any edit), from
// the settings table: the known file below checks them too.
ConfigRecord EditorStart() {
  ConfigRecord record;
  for (const ConfigFieldInfo& info : kConfigFields) record.Field(info.line) = info.editorStart;
  return record;
}

TEST(ConfigWriterTest, OnlyThePathsEnteredGiveTheKnownFile) {
  ConfigRecord record = EditorStart();
  record.Field(kOutputPath) = "C:\\BBS\\OUT";
  record.Field(kInputPath) = "C:\\BBS\\NEWS\\";  // a trailing backslash merges
  NormaliseForSave(record, {"", "", "", true, true});
  // The empty page break code stays empty (it was "0", printed at each break).
  EXPECT_EQ(ConfigFileBytes(record),
            "4\r\nC:\\BBS\\OUT\\\r\n0\r\n0\r\nC:\\BBS\\NEWS\\\r\n0\r\nNONE\r\nNONE\r\n0\r\n\r\n"
            "0\r\n0\r\n0\r\n0\r\n23\r\n7\r\n0\r\n7\r\n0\r\n7\r\n0\r\n0\r\n0\r\n7\r\n0\r\n0\r\n"
            "0\r\n0\r\n10\r\n");
  // The generator reads it back whole.
  ConfigRecord read;
  EXPECT_EQ(SplitConfigLines(ConfigFileBytes(record), &read), 29);
  EXPECT_EQ(FirstLineOutOfRange(read), 0);

  // Saving twice writes the same file: the paths do not grow.
  const std::string first = ConfigFileBytes(record);
  NormaliseForSave(record, {"", "", "", true, true});
  EXPECT_EQ(ConfigFileBytes(record), first);
}

// The table's defaults are what a save of the start values writes, line by
// line (the paths have none: they must be entered).
TEST(ConfigWriterTest, TheStartValuesAreSavedAsTheTableDefaults) {
  ConfigRecord record = EditorStart();
  NormaliseForSave(record, {"", "", "", true, true});
  for (const ConfigFieldInfo& info : kConfigFields) {
    SCOPED_TRACE(info.line);
    if (info.defaultValue == nullptr) continue;
    EXPECT_EQ(record.Field(info.line), info.defaultValue);
  }
}

TEST(ConfigWriterTest, Normalisation) {
  struct Case {
    const char* what;
    int line;
    std::string value;
    std::string written;
  };
  const Case cases[] = {
      // Written as held: orvo reads each the same either way.
      {"blanks stay", kOddRowFg, "  7 ", "  7 "},
      {"a colour stored with its blank", kTitleBg, " 3", " 3"},
      {"page length 0 (no page breaks)", kPageLength, "0", "0"},
      {"page length 00", kPageLength, "00", "00"},
      {"page length 5", kPageLength, "5", "5"},
      {"backslash runs stay", kAnsiOutputName, "A\\\\\\B", "A\\\\\\B"},
      {"a name's leading blanks stay", kAnsiOutputName, "  NEWS.ANS", "  NEWS.ANS"},
      // As orvo reads them.
      {"a path gets its separator", kOutputPath, "C:\\BBS", "C:\\BBS\\"},
      {"a path of slashes gets a slash", kOutputPath, "/bbs/art", "/bbs/art/"},
      {"a path ending in /", kOutputPath, "/bbs/art/", "/bbs/art/"},
      {"a drive alone", kOutputPath, "C:", "C:"},
      {"an empty path: the working folder", kInputPath, "", ""},
      {"a path's trailing blanks go first", kOutputPath, "/bbs/art/ \t", "/bbs/art/"},
      {"a name's trailing blanks go", kAnsiOutputName, "NEWS.ANS \t", "NEWS.ANS"},
      {"a path ending in \\", kInputPath, "C:\\NEWS\\", "C:\\NEWS\\"},
      // Never given a value: the table's default.
      {"empty name", kAnsiOutputName, "", "0"},
      {"empty page length", kPageLength, "", "23"},
      {"empty reserved line", 12, "", "0"},
      // Codes: exactly what the conversion gives.
      {"empty page break code", kPageBreakCode, "", ""},
      {"empty page stop code", kPageStopCode, "", ""},
      {"page break caret code", kPageBreakCode, "^12", "\x0C"},
      {"page stop caret code", kPageStopCode, "^27[2J", "\x1B[2J"},
      {"a code's blanks and backslashes", kPageStopCode, "  \\\\^27 ", "  \\\\\x1B "},
      {"a caret before no digit", kPageStopCode, "Press ^ key", "Press ^ key"},
      // A CR LF pair would end the line early and shift every later line.
      {"no CR or LF in a code", kPageStopCode, "A^13^10B", "AB"},
      {"a code of only CR LF", kPageBreakCode, "^13^10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigRecord record = EditorStart();
    record.Field(c.line) = c.value;
    NormaliseForSave(record, {"", "", "", true, true});
    EXPECT_EQ(record.Field(c.line), c.written);
    ConfigRecord read;
    EXPECT_EQ(SplitConfigLines(ConfigFileBytes(record), &read), 29);
    EXPECT_EQ(read.Field(kBulletinCount), "10");
  }
  // A line opened empty stays empty.
  ConfigRecord record = EditorStart();
  LineFlags keptEmpty{};
  keptEmpty[kAnsiOutputName - 1] = keptEmpty[kAnsiMasthead - 1] = keptEmpty[12 - 1] = true;
  record.Field(kAnsiOutputName) = record.Field(12) = "";
  NormaliseForSave(record, {"", "", "NONE"}, keptEmpty);
  EXPECT_EQ(record.Field(kAnsiOutputName), "");
  EXPECT_EQ(record.Field(12), "");
  EXPECT_EQ(record.Field(kAnsiMasthead), "");
  EXPECT_EQ(record.Field(kAsciiMasthead), "NONE");
}

TEST(ConfigWriterTest, MastheadLines) {
  struct Case {
    MastheadChoice choice;
    std::string ansi, ascii;
  };
  const Case cases[] = {
      {{"C:\\HEADS", "TOP.ANS", "TOP.ASC", false, false},
       "C:\\HEADS\\TOP.ANS",
       "C:\\HEADS\\TOP.ASC"},
      {{"C:\\HEADS\\", "TOP.ANS", "TOP.ASC", false, true}, "C:\\HEADS\\TOP.ANS", "NONE"},
      {{"C:\\HEADS", "NONE", "SUB/TOP.ASC"}, "NONE", "C:\\HEADS\\SUB/TOP.ASC"},
      {{"", "TOP.ANS", "\\ART\\TOP.ASC"}, "TOP.ANS", "\\ART\\TOP.ASC"},
      {{"/bbs/heads", "top.ans", "top.asc"}, "/bbs/heads/top.ans", "/bbs/heads/top.asc"},
      // The separator each line had between folder and name.
      {{"C:\\HEADS", "A", "B", false, false, '/', '\\'}, "C:\\HEADS/A", "C:\\HEADS\\B"},
      {{"", "", ""}, "NONE", "NONE"},  // never given a name
  };
  for (const Case& c : cases) {
    ConfigRecord record = EditorStart();
    NormaliseForSave(record, c.choice);
    EXPECT_EQ(record.Field(kAnsiMasthead), c.ansi);
    EXPECT_EQ(record.Field(kAsciiMasthead), c.ascii);
  }
}

TEST(ConvertCaretCodesTest, Table) {
  struct Case {
    std::string field;
    std::string converted;
  };
  const Case cases[] = {
      {"^279", "\xFE"},  // every digit is read: above 255 gives 254
      {"^99999999999999999999", "\xFE"},
      {"^256", "\xFE"},
      {"^255", "\xFF"},
      {"^065", "A"},
      {"^0", std::string(1, '\0')},
      {"^7X^9", std::string("\x07X\x09")},
      {"no caret", "no caret"},
      // A caret before no digit stays a caret.
      {"^", "^"},
      {"^A", "^A"},
      {"AB^", "AB^"},
      {"Press ^ key", "Press ^ key"},
      {"^^65", "^A"},
      // A produced caret is not read again.
      {"^94", "^"},
      {"^94^53", "^5"},
      {"^94^65", "^A"},
      {"^945", "\xFE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string field = c.field;
    ConvertCaretCodes(field);
    EXPECT_EQ(field, c.converted);
  }
}

// What the dialogs show converts back to the code exactly.
TEST(CaretNotationTest, IsTheConversionsInverse) {
  struct Case {
    std::string code;
    std::string shown;
  };
  const Case cases[] = {
      {"Press ^ key", "Press ^ key"},
      {"^5", "^94^53"},
      {"\x1B"
       "5",
       "^27^53"},
      {"\x1B[2J", "^27[2J"},
      {"^\x1B", "^^27"},
      {std::string("\0"
                   "12",
                   3),
       "^0^49^50"},
      {"\x7F^", "^127^"},
      {"  \\\\x\xE9", "  \\\\x\xE9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(CaretNotation(c.code), c.shown);
    std::string back = c.shown;
    ConvertCaretCodes(back);
    EXPECT_EQ(back, c.code);
  }
}

}  // namespace
