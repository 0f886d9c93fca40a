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
  EXPECT_EQ(ConfigFileBytes(record),
            "4\r\nC:\\BBS\\OUT\\\r\n0\r\n0\r\nC:\\BBS\\NEWS\\\r\n0\r\nNONE\r\nNONE\r\n0\r\n0\r\n"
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
      {"leading blanks go, trailing stay", kOddRowFg, "  7 ", "7 "},
      {"a colour stored with its blank", kTitleBg, " 3", "3"},
      {"page length 0", kPageLength, "0", "1"},
      {"page length 00", kPageLength, "00", "1"},
      {"empty page length", kPageLength, "", "1"},
      {"page length 5", kPageLength, "5", "5"},
      {"backslash runs merge", kAnsiOutputName, "A\\\\\\B", "A\\B"},
      {"a path gets its separator", kOutputPath, "C:\\BBS", "C:\\BBS\\"},
      {"a path ending in /", kOutputPath, "/bbs/art/", "/bbs/art/"},
      {"a path's trailing blanks go first", kOutputPath, "/bbs/art/ \t", "/bbs/art/"},
      {"a name's trailing blanks go", kAnsiOutputName, "NEWS.ANS \t", "NEWS.ANS"},
      {"a path ending in \\", kInputPath, "C:\\NEWS\\", "C:\\NEWS\\"},
      {"empty field", kAnsiOutputName, "", "0"},
      {"empty page break code", kPageBreakCode, "", "0"},
      {"page break caret code", kPageBreakCode, "^12", "\x0C"},
      {"page stop caret code", kPageStopCode, "^27[2J", "\x1B[2J"},
      {"empty page stop code", kPageStopCode, "", "0"},
      // A CR LF pair would end the line early and shift every later line.
      {"no CR or LF in a code", kPageStopCode, "A^13^10B", "AB"},
      {"a code of only CR LF", kPageBreakCode, "^13^10", "0"},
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
      {{"", "", "", false, false}, "\\", "\\"},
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
      {"^279", "\xFE"},
      {"^065", "A"},
      {"^7X^9", std::string("\x07X\x09")},
      {"^", "^"},
      {"^A", std::string("\0A", 2)},
      {"AB^", std::string("AB\0", 3)},
      // A produced caret is converted again (here with no digits after it)...
      {"^94^65", std::string("\0A", 2)},
      {"x^94", "x^"},  // ...unless it ended the field
      {"^94x", std::string("\0x", 2)},
      {"no caret", "no caret"},
      {"^99999999999999999999", "\xFE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string field = c.field;
    ConvertCaretCodes(field);
    EXPECT_EQ(field, c.converted);
  }
}

}  // namespace
