// Colour files read as ansilove reads them. The expected pictures are what
// ansilove 4.1 (libansilove 1.3) draws for the same bytes.
#include "generator/ansi_screen.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/address_space.h"
#include "tests/support/png_picture.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<ScreenRow> Read(std::string_view bytes, bool ice = false) {
  AnsiScreen screen(ice);
  screen.Feed(bytes);
  return screen.Finish();
}

// The row's characters, trailing blanks left off.
std::string Text(const ScreenRow& row) {
  std::string text;
  for (const ScreenCell& cell : row) text += static_cast<char>(cell.ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct Colors {
  int row;
  int column;
  int fg;
  int bg;
  bool blink = false;
};

struct Case {
  const char* name;
  std::string bytes;
  bool ice;
  std::vector<std::string> text;  // each row, trailing blanks left off
  std::vector<Colors> colors;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"the bulletin's colour codes",
       "\x1b[0m\x1b[30;46mA\x1b[1m\x1b[33;41mB\x1b[0mC",
       false,
       {"ABC"},
       {{0, 0, 0, 3}, {0, 1, 14, 4}, {0, 2, 7, 0}}},
      {"bold before and after the colour",
       "\x1b[1;31mA\x1b[0;31m\x1b[1mB\x1b[0;31mC\x1b[1;30mD",
       false,
       {"ABCD"},
       {{0, 0, 12, 0}, {0, 1, 12, 0}, {0, 2, 4, 0}, {0, 3, 8, 0}}},
      {"a second bold adds 8 again, drawn as the low 4 bits",
       "\x1b[31m\x1b[1m\x1b[1mA\x1b[1mB",
       false,
       {"AB"},
       {{0, 0, 4, 0}, {0, 1, 12, 0}}},
      {"reverse", "\x1b[1;33;44m\x1b[7mA\x1b[27mB", false, {"AB"}, {{0, 0, 9, 6}, {0, 1, 14, 1}}},
      {"blink without iCE colours",
       "\x1b[5;44mA\x1b[0mB",
       false,
       {"AB"},
       {{0, 0, 7, 1, true}, {0, 1, 7, 0, false}}},
      {"blink with iCE colours brightens the background, each time",
       "\x1b[5;44mA\x1b[0;44;5mB\x1b[5mC",
       true,
       {"ABC"},
       {{0, 0, 7, 9}, {0, 1, 7, 9}, {0, 2, 7, 1}}},
      {"codes ansilove does not read, and ESC[m",
       "\x1b[1;31;44mA\x1b[22;25;39;49mB\x1b[mC\x1b[38;5;200mD",
       false,
       {"ABCD"},
       {{0, 0, 12, 1}, {0, 1, 12, 1}, {0, 2, 12, 1}, {0, 3, 12, 1, true}}},
      {"CR LF, CR alone, LF alone", "AB\r\nC\rD\nE", false, {"AB", "CD", "E"}, {}},
      {"cursor forward", "A\x1b[3CB\x1b[CC", false, {"A   B C"}, {}},
      {"cursor forward stops at column 80, which wraps", "A\x1b[100CB", false, {"A", "B"}, {}},
      {"cursor position, save and restore, up, down and back",
       "\x1b[2;5HX\x1b[HY\x1b[s\x1b[3BZ\x1b[uW\x1b[9AV\x1b[2DU",
       false,
       {"YUV", "    X", "", " Z"},
       {}},
      {"a tab adds 8 columns", "A\tB", false, {"A        B"}, {}},
      {"byte 26 ends the file", "AB\x1a\r\nCD", false, {"AB"}, {}},
      {"ESC[2J wipes the picture and starts again at the top, colours kept",
       "AAAA\r\nBBBB\r\n\x1b[44m\x1b[2JCC",
       false,
       {"CC"},
       {{0, 0, 7, 1}}},
      {"80 characters and CR LF leave a blank row",
       std::string(80, 'X') + "\r\nY",
       false,
       {std::string(80, 'X'), "", "Y"},
       {}},
      {"79 characters and CR LF do not",
       std::string(79, 'X') + "\r\nY",
       false,
       {std::string(79, 'X'), "Y"},
       {}},
      {"the command may be the 14th byte after ESC[",
       "A\x1b[" + std::string(12, '0') + "1CB",
       false,
       {"A B"},
       {}},
      {"no command in 14 bytes: the byte after ESC[ goes, the rest is text",
       "A\x1b[" + std::string(13, '0') + "1CB",
       false,
       {"A" + std::string(12, '0') + "1CB"},
       {}},
      {"an unfinished sequence at the end", "AB\x1b[12", false, {"AB2"}, {}},
      {"ESC[ at the end", "AB\x1b[", false, {"AB"}, {}},
      {"a lone ESC is dropped",
       "A\x1b"
       "B\x1b",
       false,
       {"AB"},
       {}},
      {"off the picture: above and left are lost, off the right still makes rows",
       "\x1b[0;0HAB\r\nC\x1b[3;100HD",
       false,
       {"C", "", ""},
       {}},
      {"line ends after the last character add no rows", "A\r\n\r\n", false, {"A"}, {}},
      {"an empty file is one blank row", "", false, {""}, {}},
  };
  return cases;
}

TEST(AnsiScreenTest, ReadsAsAnsiloveDraws) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<ScreenRow> rows = Read(c.bytes, c.ice);
    std::vector<std::string> text;
    for (const ScreenRow& row : rows) {
      EXPECT_EQ(row.size(), 80u);
      text.push_back(Text(row));
    }
    EXPECT_EQ(text, c.text);
    for (const Colors& want : c.colors) {
      ASSERT_LT(static_cast<size_t>(want.row), rows.size());
      const ScreenCell& cell = rows[want.row][want.column];
      EXPECT_EQ(cell.fg, want.fg) << "row " << want.row << " column " << want.column;
      EXPECT_EQ(cell.bg, want.bg) << "row " << want.row << " column " << want.column;
      EXPECT_EQ(cell.blink, want.blink) << "row " << want.row << " column " << want.column;
    }
  }
}

TEST(AnsiScreenTest, AnySplitOfTheBytesReadsTheSame) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<ScreenRow> whole = Read(c.bytes, c.ice);
    for (size_t split = 0; split <= c.bytes.size(); ++split) {
      AnsiScreen screen(c.ice);
      screen.Feed(std::string_view(c.bytes).substr(0, split));
      screen.Feed(std::string_view(c.bytes).substr(split));
      EXPECT_EQ(screen.Finish(), whole) << "split at " << split;
    }
    AnsiScreen bytewise(c.ice);
    for (char byte : c.bytes) bytewise.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(bytewise.Finish(), whole) << "a byte at a time";
  }
}

// A long file fed line by line, its settled rows taken as it goes, and at
// the end a move up to the top of the window: the rows taken and the rows
// left make the same picture as the whole file at once.
TEST(AnsiScreenTest, SettledRowsComeOnceAndInOrder) {
  std::vector<std::string> lines;
  lines.reserve(121);
  for (int k = 0; k < 120; ++k) {
    lines.push_back("\x1b[" + std::to_string(31 + k % 7) + "mLine " + std::to_string(k) + "\r\n");
  }
  lines.push_back("\x1b[" + std::to_string(AnsiScreen::kWindowRows - 1) + "AZ");
  std::string file;
  for (const std::string& line : lines) file += line;

  AnsiScreen screen;
  std::vector<ScreenRow> rows;
  for (const std::string& line : lines) {
    screen.Feed(line);
    for (ScreenRow& row : screen.TakeSettledRows()) rows.push_back(std::move(row));
    EXPECT_TRUE(screen.TakeSettledRows().empty());
  }
  EXPECT_GT(rows.size(), 0u);
  EXPECT_LT(rows.size(), 120u);
  for (ScreenRow& row : screen.Finish()) rows.push_back(std::move(row));
  const std::vector<ScreenRow> whole = Read(file);
  EXPECT_EQ(rows, whole);
  EXPECT_EQ(Text(whole[120 - AnsiScreen::kWindowRows + 1]), "Zine 71");
  EXPECT_FALSE(screen.TakeClear());
}

// A write above the window is lost, whether its row was taken yet or not.
TEST(AnsiScreenTest, AWriteAboveTheWindowIsLostHoweverTheFileIsFed) {
  std::string file;
  for (int k = 0; k < AnsiScreen::kWindowRows + 10; ++k) file += "L\r\n";
  file += "Z\x1b[HX";
  const std::vector<ScreenRow> whole = Read(file);
  ASSERT_EQ(whole.size(), AnsiScreen::kWindowRows + 11u);
  EXPECT_EQ(Text(whole[0]), "L");
  AnsiScreen screen;
  std::vector<ScreenRow> rows;
  for (char byte : file) {
    screen.Feed(std::string_view(&byte, 1));
    for (ScreenRow& row : screen.TakeSettledRows()) rows.push_back(std::move(row));
  }
  for (ScreenRow& row : screen.Finish()) rows.push_back(std::move(row));
  EXPECT_EQ(rows, whole);
}

TEST(AnsiScreenTest, AClearAfterRowsWereTakenIsReported) {
  AnsiScreen screen;
  for (int k = 0; k < 100; ++k) screen.Feed("Old news\r\n");
  EXPECT_FALSE(screen.TakeSettledRows().empty());
  EXPECT_FALSE(screen.TakeClear());
  screen.Feed("Press a key\x1b[2JNew");
  EXPECT_TRUE(screen.TakeClear());
  EXPECT_FALSE(screen.TakeClear());
  const std::vector<ScreenRow> rows = screen.Finish();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Text(rows[0]), "New");
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == 27) {
      out += "\\e";
    } else if (static_cast<unsigned char>(c) < 32) {
      out += "\\x" + std::to_string(static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// ansilove follows a move down to any row; here it stops one screen below
// the rows the text has gone down by itself, so that a short sequence
// cannot make a million rows. (The moves here would make at most a million
// rows if they were followed, the next test's far more.)
TEST(AnsiScreenTest, MovesStopOneScreenBelowTheTextsRows) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t rows;  // the X is on the last one
    int column;   // the X's
    bool clamped;
  };
  const Case cases[] = {
      {"down to the last row of the first screen", "\x1b[24BX", 25, 0, false},
      {"down past it", "\x1b[1000000BX", 25, 0, true},
      {"after two line ends", "A\r\nB\r\n\x1b[500000BX", 27, 0, true},
      {"wrapped lines count as rows gone down", std::string(800, '.') + "\x1b[1000BX", 35, 0, true},
      {"a position on row 25", "\x1b[25;5HX", 25, 4, false},
      {"a position below it", "\x1b[1000000;5HX", 25, 4, true},
      {"a position restored from below", "\x1b[99B\x1b[s\x1b[H\x1b[uX", 25, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsiScreen screen;
    screen.Feed(c.bytes);
    const std::vector<ScreenRow> rows = screen.Finish();
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.back()[c.column].ch, 'X');
    EXPECT_EQ(screen.Clamped(), c.clamped);
  }
}

// Moves that ansilove would follow to billions of rows, read in a child
// whose address space holds 64 MB more than this process has: every file
// ends with its X one screen below its line ends.
TEST(AnsiScreenTest, FarMovesNeedNoMoreMemory) {
  if (!AddressSpaceCanBeLimited())
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
  std::string many = std::string(6, '\n');
  for (int k = 0; k < 5000; ++k) many += "\x1b[999999999B\x1b[99999999;1H\x1b[s\x1b[u";
  const std::pair<std::string, size_t> files[] = {
      {"\x1b[1000000000BX", 25},
      {"\x1b[2147483647BX", 25},
      {"\x1b[2000000000HX", 25},
      {"\x1b[2147483650H\x1b[5AX", 25},  // a row wrapped below 0, and up from it
      {many + "X", 31},
  };
  for (const auto& [bytes, rows] : files) {
    SCOPED_TRACE(Printable(bytes.substr(0, 40)));
    const int status = RunWithHeadroom(size_t{64} << 20, [&bytes = bytes, rows = rows] {
      AnsiScreen screen;
      screen.Feed(bytes);
      const std::vector<ScreenRow> read = screen.Finish();
      return read.size() == rows && read.back()[0].ch == 'X' ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
  }
}

// The rows written back as a colour file read as the same rows: the cases',
// and every glyph in every pair of colours, blinking or not.
TEST(AnsiScreenTest, RowsWrittenBackReadAsThemselves) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<ScreenRow> rows = Read(c.bytes, c.ice);
    EXPECT_EQ(Read(RowsAsAnsi(rows, c.ice), c.ice), rows);
  }
  for (bool ice : {false, true}) {
    SCOPED_TRACE(ice ? "iCE colours" : "blink");
    std::vector<ScreenRow> rows;
    for (int n = 0; n < 16 * 16 * 2; ++n) {
      if (n % kScreenColumns == 0) rows.emplace_back(kScreenColumns);
      const std::string_view notDrawn = "\t\n\r\x1a\x1b";
      auto ch = static_cast<unsigned char>(n % 256);
      if (notDrawn.find(static_cast<char>(ch)) != std::string_view::npos) ch = '?';
      const auto fg = static_cast<uint8_t>(n % 16);
      const auto bg = static_cast<uint8_t>(n / 16 % (ice ? 16 : 8));
      rows.back()[n % kScreenColumns] = {ch, fg, bg, !ice && n / 256 == 1};
    }
    EXPECT_EQ(Read(RowsAsAnsi(rows, ice), ice), rows);
  }
}

// ansilove's palette, in PC colour order.
constexpr Rgb kAnsilovePalette[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// What ansilove draws for a picture's rows, against the rows read here: each
// cell's background (the top pixel row of a letter is blank in ansilove's
// font), and whether it holds a glyph and in which colour.
std::string Differences(const Picture& picture, const std::vector<ScreenRow>& rows) {
  if (picture.height != static_cast<int>(rows.size()) * 16 || picture.width != 80 * 8) {
    return "picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
           " for " + std::to_string(rows.size()) + " rows";
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < 80; ++c) {
      const ScreenCell& cell = rows[r][c];
      const std::string where = "row " + std::to_string(r) + " column " + std::to_string(c);
      const Rgb background = picture.At(c * 8, static_cast<int>(r) * 16);
      if (background != kAnsilovePalette[cell.bg]) return where + ": another background";
      std::set<std::tuple<int, int, int>> ink;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          const Rgb pixel = picture.At(c * 8 + x, static_cast<int>(r) * 16 + y);
          if (pixel != background) ink.insert({pixel.r, pixel.g, pixel.b});
        }
      }
      const Rgb fg = kAnsilovePalette[cell.fg];
      const bool drawn = cell.ch != ' ' && cell.fg != cell.bg;
      if (drawn != !ink.empty()) return where + (drawn ? ": no glyph" : ": a glyph");
      if (drawn && ink != std::set<std::tuple<int, int, int>>{{fg.r, fg.g, fg.b}}) {
        return where + ": another foreground";
      }
    }
  }
  return "";
}

// Files put together from the pieces mastheads and bulletins are made of, in
// a fixed pseudo-random order, drawn by ansilove with and without iCE
// colours.
TEST(AnsiScreenTest, AgreesWithAnsilove) {
  if (!HaveProgram("ansilove"))
    GTEST_SKIP() << "ansilove is not installed (Debian package ansilove)";
  const std::vector<std::string> pieces = {
      "\r\n",
      "\r",
      "\n",
      "\t",
      "ABC",
      "X",
      std::string(20, 'Q'),
      " ",
      "\x1b[0m",
      "\x1b[1m",
      "\x1b[5m",
      "\x1b[7m",
      "\x1b[27m",
      "\x1b[22m",
      "\x1b[m",
      "\x1b[31m",
      "\x1b[1;33;44m",
      "\x1b[42m",
      "\x1b[47;30m",
      "\x1b[5;41m",
      "\x1b[3A",
      "\x1b[A",
      "\x1b[2B",
      "\x1b[5C",
      "\x1b[80C",
      "\x1b[D",
      "\x1b[4D",
      "\x1b[3;10H",
      "\x1b[H",
      "\x1b[;7f",
      "\x1b[s",
      "\x1b[u",
      "\x1b[K",
      "\x1b[2J",
      "\x1b[?7h",
      "\x1b[0;0H",
      "\x1b[1;1;1m",
      "\x1b",
      "\x1b[12",
      "\x1b[1;2A",
      "\x1a",
  };
  TempDir dir;
  std::mt19937 random(437);
  for (int file = 0; file < 60; ++file) {
    std::string bytes;
    for (int n = 1 + static_cast<int>(random() % 60); n > 0; --n)
      bytes += pieces[random() % pieces.size()];
    const bool ice = file % 2 == 1;
    SCOPED_TRACE(Printable(bytes) + (ice ? " with iCE colours" : ""));
    dir.Write("file.ans", bytes);
    const std::string command = "ansilove -q -b 8 " + std::string(ice ? "-i " : "") + "-o " +
                                ShellQuoted(dir.Path("file.png")) + " " +
                                ShellQuoted(dir.Path("file.ans")) + " 2>&1";
    const CommandResult drawn = RunCommand(command);
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    Picture picture;
    std::string problem;
    ASSERT_TRUE(ReadPng(dir.Path("file.png"), &picture, &problem)) << problem;
    EXPECT_EQ(Differences(picture, Read(bytes, ice)), "");
    // The rows written back draw the same picture.
    dir.Write("file.ans", RowsAsAnsi(Read(bytes, ice), ice));
    ASSERT_EQ(RunCommand(command).status, 0);
    ASSERT_TRUE(ReadPng(dir.Path("file.png"), &picture, &problem)) << problem;
    EXPECT_EQ(Differences(picture, Read(bytes, ice)), "") << "written back";
    if (HasFailure()) return;  // the first file that differs is enough
  }
}

}  // namespace
