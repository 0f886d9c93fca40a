// Opening an existing settings file: the values the editor starts from, the
// notice for what it could not use, and saving the file back unchanged.
#include "editor/open_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "dos/dos_dir.h"
#include "editor/bulletin_picture.h"
#include "editor/editor.h"
#include "editor/path_check.h"
#include "editor/save_config.h"
#include "editor/startup.h"
#include "pc/screen.h"
#include "tests/support/headless_pc.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// A settings file of the editor's defaults with `lines` replaced; lines
// beyond `count` left off.
std::string FileWith(const std::map<int, std::string>& lines, int count = kConfigLineCount) {
  const std::string all = SettingsFile(lines);
  size_t end = 0;
  for (int line = 0; line < count; ++line) end = all.find("\r\n", end) + 2;
  return all.substr(0, end);
}

// Lets the tests use DOS paths on real files: drive D: stands for a temporary folder, so
// D:\ORVO.CFG is the file ORVO.CFG in `dir`.
class OpenSettingsTest : public ::testing::Test {
 protected:
  OpenSettingsTest() { DosMapDrive(h.dos, 'D', dir.path()); }
  // Writes the bytes as the settings file and loads it the way the editor does. Calling it again
  // replaces the file, so one test can go through many contents.
  EditorState Open(const std::string& bytes) {
    dir.Write("ORVO.CFG", bytes);
    return OpenSettingsFile(h.dos, "D:\\ORVO.CFG");
  }

  // Declared before `h`, so the folder is destroyed after the machine that has a drive mapped to
  // it.
  TempDir dir;
  HeadlessPc h;
};

TEST_F(OpenSettingsTest, EveryValueComesFromTheFile) {
  const EditorState state = Open(FileWith({{kLayoutMode, "6"},
                                           {kOutputPath, "D:\\BBS\\ART\\GENERAL\\NEWS\\"},
                                           {kAnsiOutputName, "bulletin.ans"},
                                           {kAsciiOutputName, "bulletin.asc"},
                                           {kInputPath, "D:\\NEWS\\"},
                                           {kInputExtension, "txt"},
                                           {kAnsiMasthead, "D:\\HEADS\\TOP.ANS"},
                                           {kAsciiMasthead, "D:\\HEADS\\TOP.ASC"},
                                           {kPageBreakOn, "1"},
                                           {kPageBreakCode, "\x0C"},
                                           {kPageLength, "20"},
                                           {kOddRowFg, "14"},
                                           {kOddRowBg, "1"},
                                           {kMatBg, "4"},
                                           {kPageStopCode,
                                            "\x1B"
                                            "5^"},
                                           {kBulletinCount, "25"}}));
  EXPECT_EQ(state.settings.configFileName, "D:\\ORVO.CFG");
  EXPECT_TRUE(state.ui.fromFile);
  EXPECT_EQ(state.ui.openNotice, "");
  EXPECT_EQ(state.settings.record.Field(kLayoutMode), "6");
  EXPECT_EQ(state.settings.record.Field(kOutputPath), "D:\\BBS\\ART\\GENERAL\\NEWS\\");
  EXPECT_EQ(state.settings.record.Field(kAsciiOutputName), "bulletin.asc");
  EXPECT_EQ(state.settings.record.Field(kInputExtension), "txt");
  // Both mastheads lie in D:\HEADS, so the folder is held once, without its final separator, and
  // the names apart from it.
  EXPECT_EQ(state.settings.mastheadPath, "D:\\HEADS");
  EXPECT_EQ(state.settings.ansiMastheadName, "TOP.ANS");
  EXPECT_EQ(state.settings.asciiMastheadName, "TOP.ASC");
  // Codes come back in caret notation: a digit after a code too; a caret
  // before no digit is itself.
  EXPECT_EQ(state.settings.record.Field(kPageBreakCode), "^12");
  // The file holds the bytes 27, "5" and "^". The first becomes ^27. The digit behind it must be
  // written as a code as well, since "^275" would no longer show where the first code ends. The
  // last caret has no digit after it and stays.
  EXPECT_EQ(state.settings.record.Field(kPageStopCode), "^27^53^");
  EXPECT_EQ(state.settings.record.Field(kPageLength), "20");
  EXPECT_EQ(state.settings.record.Field(kBulletinCount), "25");
  // The colors are also held as numbers beside the text of the record, and the two must agree
  // after loading.
  EXPECT_EQ(state.ui.colors[kOddRowsItem].foreground, 14);
  EXPECT_EQ(state.ui.colors[kOddRowsItem].background, 1);
  EXPECT_EQ(state.ui.colors[kMatItem].background, 4);
}

// CR LF line ends made LF, the last one dropped.
std::string LinuxLineEnds(std::string bytes) {
  // Taking out the CR leaves the LF where it is, so each pass removes one pair and the loop ends
  // when none is left. Afterwards the last byte is the final LF, which is dropped too; `bytes`
  // must not be empty at that point.
  for (size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
  bytes.pop_back();
  return bytes;
}

TEST_F(OpenSettingsTest, WhatCannotBeUsedGetsItsDefaultAndIsNamed) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string notice;
    std::map<int, std::string> values;  // lines that must hold these afterwards
  };
  const Case cases[] = {
      {"a hand-edited file that is fine",
       FileWith({{kOddRowFg, " 7"}, {kBulletinCount, "20 "}}),
       "",
       {{kOddRowFg, " 7"}, {kBulletinCount, "20 "}}},
      {"written by a Linux editor: LF line ends, no last one, blanks after a name",
       LinuxLineEnds(FileWith({{kOutputPath, "/bbs/out"}, {kAnsiOutputName, "news.ans  "}})),
       "",
       {{kOutputPath, "/bbs/out/"}, {kAnsiOutputName, "news.ans"}, {kBulletinCount, "10"}}},
      {"lines missing",
       FileWith({{kOutputPath, "D:\\OUT\\"}}, 20),
       "Lines 21-29 could not be used and now hold their defaults.",
       {{kOutputPath, "D:\\OUT\\"}, {kTitleBg, "0"}, {kBulletinCount, "10"}}},
      {"values out of range",
       FileWith({{kOddRowBg, "9"}, {kBulletinCount, "0"}}),
       "Lines 17 and 29 could not be used and now hold their defaults.",
       {{kOddRowBg, "0"}, {kBulletinCount, "10"}}},
      {"a count without a number",
       FileWith({{kBulletinCount, ""}}),
       "Line 29 could not be used and now holds its default.",
       {{kBulletinCount, "10"}}},
      {"not a settings file",
       "Dear sysop, this is a letter.",
       "Lines 1-29 could not be used and now hold their defaults.",
       {{kLayoutMode, "4"}, {kOutputPath, ""}, {kAnsiMasthead, "NONE"}}},
      // Every masthead line is held, whatever its folder.
      {"mastheads on two drives",
       FileWith({{kAnsiMasthead, "D:\\TOP.ANS"}, {kAsciiMasthead, "E:\\TOP.ASC"}}),
       "",
       {{kAnsiMasthead, "D:\\TOP.ANS"}, {kAsciiMasthead, "E:\\TOP.ASC"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EditorState state = Open(c.bytes);
    EXPECT_EQ(state.ui.openNotice, c.notice);
    // A case lists just the lines that matter to it. Lines that were fine, such as the output path
    // in the short file, must keep their values beside the replaced ones.
    for (const auto& [line, value] : c.values) {
      EXPECT_EQ(state.settings.record.Field(line), value) << "line " << line;
    }
  }
}

TEST_F(OpenSettingsTest, AFileThatIsNotThereOrCannotBeRead) {
  // A missing file is no error: the name is kept for saving, the values are the defaults, and
  // there is no notice to close.
  EditorState fresh = OpenSettingsFile(h.dos, "D:\\NEW\\ORVO.CFG");
  EXPECT_EQ(fresh.settings.configFileName, "D:\\NEW\\ORVO.CFG");
  EXPECT_FALSE(fresh.ui.fromFile);
  EXPECT_EQ(fresh.ui.openNotice, "");
  EXPECT_EQ(fresh.settings.record.fields, MakeEditorState().settings.record.fields);

  // What the name is, when it is no file to read.
  dir.MakeDir("FOLDER.CFG");
  // Opening a FIFO for reading normally waits until something writes to it, so this case would
  // hang if the kind of file were not found out first.
  ASSERT_EQ(mkfifo(dir.Path("FIFO.CFG").c_str(), 0600), 0);
  for (const auto& [name, reason] : {std::pair{"D:\\FOLDER.CFG", "it is a folder"},
                                     std::pair{"D:\\FIFO.CFG", "it is not a regular file"}}) {
    EditorState unreadable = OpenSettingsFile(h.dos, name);
    EXPECT_EQ(unreadable.ui.openNotice,
              std::string("The file cannot be used (") + reason + "); every value is its default.");
    EXPECT_EQ(unreadable.settings.record.fields, MakeEditorState().settings.record.fields);
  }

  // Giving a file to another user needs root, so without it this case is left out. The link's
  // target is relative to the link's own folder, and lchown changes the owner of the link and not
  // of the file it leads to.
  if (geteuid() == 0) {
    dir.Write("real/LINKED.CFG", FileWith({}));
    ASSERT_EQ(symlink("real/LINKED.CFG", dir.Path("LINKED.CFG").c_str()), 0);
    ASSERT_EQ(lchown(dir.Path("LINKED.CFG").c_str(), 65534, 65534), 0);
    EXPECT_EQ(OpenSettingsFile(h.dos, "D:\\LINKED.CFG").ui.openNotice,
              "The file cannot be used (a symbolic link owned by another user); every value is "
              "its default.");
  }

  // Well above the 32766 bytes that a later test takes as the greatest size, so it is refused for
  // its size whatever it contains.
  dir.Write("BIG.CFG", std::string(40000, 'x'));
  EXPECT_EQ(OpenSettingsFile(h.dos, "D:\\BIG.CFG").ui.openNotice,
            "The file cannot be used (it is far too big for settings, 40000 bytes); every value "
            "is its default.");
}

// Any two lines split so that MastheadLine joins them into the same bytes.
TEST_F(OpenSettingsTest, MastheadLinesSplitIntoOnePathAndTwoNames) {
  // Two masthead lines go in; one shared path, two names and the separator that stood between path
  // and name in each line come out. A separator of 0 means that the line is its name alone, with
  // no path in front.
  struct Case {
    std::string ansi, ascii;
    MastheadSplit split;
  };
  // The path is the longest folder both lines share, compared with regard to case, so C:\ART and
  // c:\art share nothing. What lies below it stays in the name: C:\ART\SUB\TOP.ANS beside
  // C:\ART\TOP.ASC gives "SUB\TOP.ANS". A line of NONE takes no part and leaves the folder to the
  // other. Where the rest would be just "NONE", which stands for no masthead, the split moves one
  // folder up and the name becomes "ART\NONE".
  const Case cases[] = {
      {"NONE", "NONE", {"", "NONE", "NONE", 0, 0}},
      {"C:\\ART\\TOP.ANS", "NONE", {"C:\\ART", "TOP.ANS", "NONE", '\\', 0}},
      {"NONE", "C:\\ART\\", {"C:\\ART", "NONE", "", 0, '\\'}},
      {"C:\\ART\\SUB\\TOP.ANS",
       "C:\\ART\\TOP.ASC",
       {"C:\\ART", "SUB\\TOP.ANS", "TOP.ASC", '\\', '\\'}},
      {"/bbs/art/top.ans", "/bbs/art/top.asc", {"/bbs/art", "top.ans", "top.asc", '/', '/'}},
      {"C:\\ART/TOP.ANS", "C:\\ART\\TOP.ASC", {"C:\\ART", "TOP.ANS", "TOP.ASC", '/', '\\'}},
      // The root and the drive stay in the names when nothing more is shared.
      {"\\TOP.ANS", "\\TOP.ASC", {"", "\\TOP.ANS", "\\TOP.ASC", 0, 0}},
      {"C:\\A\\X", "D:\\B\\Y", {"", "C:\\A\\X", "D:\\B\\Y", 0, 0}},
      {"C:\\A\\X", "C:\\B\\Y", {"C:", "A\\X", "B\\Y", '\\', '\\'}},
      {"C:\\ART\\TOP.ANS", "c:\\art\\TOP.ASC", {"", "C:\\ART\\TOP.ANS", "c:\\art\\TOP.ASC", 0, 0}},
      {"TOP.ANS", "NONE", {"", "TOP.ANS", "NONE", 0, 0}},
      {"TOP.ANS", "D:\\HEADS\\TOP.ASC", {"", "TOP.ANS", "D:\\HEADS\\TOP.ASC", 0, 0}},
      // A file called NONE keeps a folder in its name; doubled separators stay.
      {"C:\\ART\\NONE", "C:\\ART\\TOP.ASC", {"C:", "ART\\NONE", "ART\\TOP.ASC", '\\', '\\'}},
      {"C:\\\\ART\\\\TOP.ANS", "NONE", {"C:\\\\ART", "\\TOP.ANS", "NONE", '\\', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi + " / " + c.ascii);
    const MastheadSplit split = SplitMastheads(c.ansi, c.ascii);
    EXPECT_EQ(split.path, c.split.path);
    EXPECT_EQ(split.ansiName, c.split.ansiName);
    EXPECT_EQ(split.asciiName, c.split.asciiName);
    EXPECT_EQ(split.ansiSeparator, c.split.ansiSeparator);
    EXPECT_EQ(split.asciiSeparator, c.split.asciiSeparator);
    // Joining must give back the exact line: "C:\ART", "\" and "TOP.ANS" make C:\ART\TOP.ANS. The
    // separators are kept per line because one line may use a slash and the other a backslash.
    EXPECT_EQ(MastheadLine(split.path, split.ansiName, split.ansiSeparator), c.ansi);
    EXPECT_EQ(MastheadLine(split.path, split.asciiName, split.asciiSeparator), c.ascii);
  }
}

// Load, path test and save with nothing changed write the same bytes, for
// files the editor wrote itself.
TEST_F(OpenSettingsTest, SavingAnOpenedFileUnchangedWritesItAgain) {
  // The path test needs real folders and files. Some are made here in small letters and named in
  // capitals in the settings, so they must be found whatever the case.
  dir.MakeDir("out/a-long-folder-name-for-the-general-news-bulletins");
  dir.MakeDir("news");
  dir.Write("heads/top.ans", "A");
  const std::string out = "D:\\out\\a-long-folder-name-for-the-general-news-bulletins\\";
  const std::vector<std::map<int, std::string>> files = {
      {{kOutputPath, out}, {kInputPath, "D:\\NEWS\\"}},
      {{kLayoutMode, "2"},
       {kOutputPath, out},
       {kAnsiOutputName, "general-news-bulletin.ans"},
       {kAsciiOutputName, "general-news-bulletin.asc"},
       {kInputPath, "D:\\NEWS\\"},
       {kInputExtension, "TXT"},
       {kAnsiMasthead, "D:\\HEADS\\top.ans"},
       {kPageBreakOn, "1"},
       {kPageBreakCode, "\x0C"},
       {kScreenClearOn, "1"},
       {kPageLength, "5"},
       {kOddRowFg, "14"},
       {kEvenRowBg, "3"},
       {kBorderFg, "12"},
       {kMatBg, "1"},
       {kPageStopOn, "1"},
       {kPageStopCode,
        "\x1B"
        "5\x1B[2J^"},
       {kBulletinCount, "32767"}},
  };
  for (const auto& lines : files) {
    const std::string bytes = SettingsFile(lines);
    EditorState state = Open(bytes);
    // An empty notice means that no line was replaced by its default; otherwise the saved bytes
    // would differ for that reason alone.
    ASSERT_EQ(state.ui.openNotice, "");
    StartEditor(h.pc, state);
    TestPaths(h.pc, state);
    ASSERT_TRUE(state.pathTest.validated);
    SaveConfiguration(h.pc, state);
    // Compared inside EXPECT_TRUE, so a failure does not print two whole files with their control
    // bytes.
    EXPECT_TRUE(dir.Read("ORVO.CFG") == bytes);
    SaveConfiguration(h.pc, state);  // and again, as Save and Continue may be chosen twice
    EXPECT_TRUE(dir.Read("ORVO.CFG") == bytes);
  }
}

// Open, path test and save write every line as opened, and orvo reads the
// saved file to the same record.
TEST_F(OpenSettingsTest, AnOpenedFileIsSavedLineForLine) {
  dir.MakeDir("out");
  dir.MakeDir("news");
  // The mastheads named in the settings below must exist for the path test to succeed. The last
  // one lies in the root of the drive, for the line that gives a name without a folder.
  for (const char* file : {"heads/top.ans", "heads/top.asc", "a/x.ans", "b/y.asc", "top.ans"})
    dir.Write(file, "A");
  // Drive and root take 3 characters and the three folders 101, 101 and 92 with their separators,
  // which makes 297.
  const std::string deep = "D:\\" + std::string(100, 'p') + "\\" + std::string(100, 'q') + "\\" +
                           std::string(91, 'r') + "\\";
  dir.MakeDir(std::string(100, 'p') + "/" + std::string(100, 'q') + "/" + std::string(91, 'r'));
  ASSERT_EQ(deep.size(), 297u);
  const std::map<int, std::string> base = {{kOutputPath, "D:\\OUT\\"}, {kInputPath, "D:\\NEWS\\"}};
  // Inserting into a map leaves keys that are already there alone, so a case's own lines win over
  // the two base paths.
  auto with = [&](std::map<int, std::string> lines) {
    lines.insert(base.begin(), base.end());
    return lines;
  };
  // Values that a rewrite could easily change: slashes, folders that differ just in case, a lone
  // caret, an escape code followed by a digit, leading blanks, doubled backslashes and empty
  // lines. They must come back byte for byte, although the editor shows codes in another notation.
  const std::vector<std::map<int, std::string>> files = {
      with({{kAnsiMasthead, "D:\\HEADS\\top.ans"}, {kAsciiMasthead, "D:\\HEADS\\top.asc"}}),
      with({{kAnsiMasthead, "D:/heads/top.ans"}, {kAsciiMasthead, "NONE"}}),
      with({{kAnsiMasthead, "top.ans"}, {kAsciiMasthead, "D:\\HEADS\\top.asc"}}),
      with({{kAnsiMasthead, "D:\\A\\x.ans"}, {kAsciiMasthead, "D:\\B\\y.asc"}}),
      with({{kAnsiMasthead, "D:\\HEADS\\top.ans"}, {kAsciiMasthead, "d:\\heads\\top.asc"}}),
      with({{kPageBreakCode, "^"},
            {kPageStopCode,
             "Press ^ key\x1B"
             "5^5"}}),
      with({{kPageBreakCode, "  \\\\x"}, {kPageStopCode, ""}, {kAnsiOutputName, ""}}),
      with({{kPageLength, "0"}, {kOddRowFg, " 7"}, {12, ""}}),
      {{kOutputPath, deep}, {kInputPath, "D:\\NEWS\\"}},
  };
  std::vector<std::string> opened;
  for (const auto& lines : files) opened.push_back(SettingsFile(lines));
  // A file of orvo's greatest size, with empty lines.
  std::string big = SettingsFile(with({{13, ""}, {14, ""}, {kPageBreakCode, ""}, {12, ""}}));
  big = SettingsFile(
      with({{13, ""}, {14, ""}, {kPageBreakCode, ""}, {12, std::string(32766 - big.size(), 'x')}}));
  ASSERT_EQ(big.size(), 32766u);
  opened.push_back(big);
  // Drives count from A as 0, so 3 is D. The masthead "top.ans" names no drive and is looked for
  // on the current one.
  h.dos.currentDrive = 3;
  for (const std::string& bytes : opened) {
    // The largest file would flood the report, so its first 300 bytes stand for it.
    SCOPED_TRACE(bytes.substr(0, 300));
    EditorState state = Open(bytes);
    ASSERT_EQ(state.ui.openNotice, "");
    StartEditor(h.pc, state);
    TestPaths(h.pc, state);
    // Stops here when a path is not found, so that a failed path test is not mistaken for a fault
    // in saving.
    ASSERT_TRUE(state.pathTest.validated);
    ASSERT_TRUE(SaveConfiguration(h.pc, state));
    const std::string saved = dir.Read("ORVO.CFG");
    EXPECT_TRUE(saved == bytes);
    ConfigRecord before, after;
    SplitConfigLines(bytes, &before);
    // The count shows that the saved file still splits into its full number of lines, which equal
    // fields alone would not tell.
    EXPECT_EQ(SplitConfigLines(saved, &after), kConfigLineCount);
    EXPECT_EQ(after.fields, before.fields);
    ASSERT_TRUE(SaveConfiguration(h.pc, state));  // and again
    EXPECT_TRUE(dir.Read("ORVO.CFG") == bytes);
  }
}

// The Format menu marks the layout orvo draws for line 1.
TEST_F(OpenSettingsTest, TheLayoutMarkReadsLineOneAsOrvoDoes) {
  const std::pair<const char*, const char*> cases[] = {{"2.5", "Checkered Format"},
                                                       {"4.5", "Alternating"},
                                                       {"6.5", "Controlled Random"},
                                                       {"1e1", "Standard Format"},
                                                       {"05", "True Random"}};
  for (const auto& [mode, layout] : cases) {
    SCOPED_TRACE(mode);
    EditorState state = Open(FileWith({{kLayoutMode, mode}}));
    ASSERT_EQ(state.ui.openNotice, "");
    h.display.keepFrames = true;
    // The cases share one machine, so the frames of the last run and its closed input must be
    // cleared; an old frame could otherwise show the mark of another layout.
    h.display.frames.clear();
    h.pc.inputClosed = false;
    h.Keys({keys::kEnter});  // the Format menu
    RunEditor(h.pc, state);
    bool marked = false;
    // The menu is closed again by the end, so the mark is looked for in every frame shown. Index
    // 28 is column 29, where the marker stands; the length covers the marker, a blank and the
    // label. Rows 7 to 12 hold the six layouts.
    for (const auto& frame : h.display.frames) {
      for (int row = 7; row <= 12; ++row)
        marked |=
            RowText(frame, row).substr(28, 2 + strlen(layout)) == "\xFE " + std::string(layout);
    }
    EXPECT_TRUE(marked);
  }
}

TEST_F(OpenSettingsTest, TheNoticeAndTheColorsShowFromTheStart) {
  // Of 29 lines the last four are left off, so the notice must name 26-29, while the layout and
  // the title's colors come from the lines that are there.
  EditorState state = Open(FileWith({{kLayoutMode, "5"}, {kTitleFg, "12"}, {kTitleBg, "1"}}, 25));
  h.display.keepFrames = true;
  // The notice is open first and takes the Esc; the Enter reaches the menu bar only after that.
  h.Keys({keys::kEsc, keys::kEnter});  // the notice closed, the Format menu opened
  RunEditor(h.pc, state);
  bool noticeShown = false, layoutMarked = false;
  for (const auto& frame : h.display.frames) {
    // The 42 characters are the part of the sentence that fits on this row, up to "hold".
    noticeShown |=
        RowText(frame, 13).substr(17, 42) == "Lines 26-29 could not be used and now hold";
    layoutMarked |= RowText(frame, 11).substr(28, 13) == "\xFE True Random";
  }
  EXPECT_TRUE(noticeShown);
  EXPECT_TRUE(layoutMarked);  // mode 5, marked from the first opening
  // The first cell of the title's first region stands for the whole: color 12 on 1 shows there
  // without the Colors menu having been opened.
  const Rect title = ColorItemRegions(kTitleItem).front();
  EXPECT_EQ(h.pc.video.Attr(title.top, title.left), MakeAttribute(12, 1));
}

}  // namespace
