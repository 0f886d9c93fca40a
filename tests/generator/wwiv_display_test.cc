// The WWIV files shown by a model of WWIV's display rules, cell for cell
// against the colour file on a plain ANSI terminal: the pipe file in every
// layout and colour choice, hostile news text included; the heart file in
// the nearest colours of the README's table.
#include "tests/support/wwiv_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "generator/encoders.h"
#include "generator/run_driver.h"
#include "tests/support/fake_clock.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_cells.h"

namespace {

// The cells of `bytes` as WWIV shows them to a caller with `colors`.
TerminalPages WwivCells(const std::string& bytes, const WwivColors& colors = kWwivStockColors) {
  return TerminalCells(ShowOnWwiv(bytes, colors).terminal);
}

TEST(WwivModelTest, ReadsTheCodesOfTheGrammar) {
  struct Case {
    const char* line;
    const char* shown;    // the characters
    const char* colors;   // each character's attribute as two hex digits
    const char* actedOn;  // codes that are no colour, joined
  };
  const Case cases[] = {
      {"|12a|5b|123", "ab3", "0C050C", ""},   // one or two digits
      {"|17a|14b|31c", "abc", "171EFE", ""},  // backgrounds; 24-31 blink
      {"||12a|", "|a|", "070C0C", ""},        // '|' before another shows
      {"A| x|", "A| x|", "0707070707", ""},
      {"|#2a|#b", "ab", "0E07", ""},           // the caller's colours; none is 0
      {"\0034a\003xb\003", "ab", "1F07", ""},  // hearts; others light grey
      {"|@pa|[Jb|[12;3Hc", "abc", "070707", "|@p|[J|[12;3H"},
      {"|[x|[2 y", "[x[2 y", "070707070707", ""},     // not a cursor code: shown
      {"|{pause}a|{b", "a{b", "070707", "|{pause}"},  // no '}': shown as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const WwivShown shown = ShowOnWwiv(c.line, kWwivStockColors);
    std::string acted;
    for (const std::string& code : shown.actedOn) acted += code;
    EXPECT_EQ(acted, c.actedOn);
    const TerminalPages pages = TerminalCells(shown.terminal);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 1u);
    std::string chars, colors;
    for (const TerminalCell& cell : pages[0][0]) {
      if (cell.ch == 0) break;
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cell.attr);
      chars += static_cast<char>(cell.ch);
      colors += hex;
    }
    EXPECT_EQ(chars, c.shown);
    EXPECT_EQ(colors, c.colors);
  }
}

TEST(WwivModelTest, CallersColoursEndWithTheLine) {
  // The pipe colour goes on into the next line; a heart's colour goes back
  // to the caller's colour 0.
  const TerminalPages pages = WwivCells("|14a\r\nb\r\n\0031c\r\nd\r\n");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 4u);
  EXPECT_EQ(pages[0][1][0], (TerminalCell{'b', 14}));
  EXPECT_EQ(pages[0][2][0], (TerminalCell{'c', 11}));
  EXPECT_EQ(pages[0][3][0], (TerminalCell{'d', 7}));
}

struct Item {
  const char* name;
  std::vector<std::string> lines;  // the first is the headline
};

// News text that holds WWIV's codes, '|' before and after orvo's own codes
// and digits right after them.
const std::vector<Item> kRawItems = {
    {"PIPES.TXT",
     {"Pipes |12 |1 A| x|", "|12 red? |1 blue? |07|16 A| a|b ||5 |#1 |@p |[J |[x |B0",
      "|{pausescr} and |{no brace |99 |00|23 5|5 12|3 end |", "A|"}},
    {"DIGITS.TXT", {"2026 after 12 colours", "2026 1|2 |0 |9 || |||1 |", "|"}},
};
// The same with --markup=pipe, whose codes stand right before news text.
const std::vector<Item> kMarkupItems = {
    {"MARKUP.TXT",
     {"|14Yellow|075 apples||", "a|||12red|| and ||12 is text, ||1 too",
      "|142026|179 on blue|07|16 then grey", "at the end|12", "ends in a pipe||",
      "|17||5 a pipe and a digit on blue"}},
    {"MORE.TXT", {"||1||2||3", "|15|20||#1 ||@p ||[J ||{pausescr}|00", "9|019|16|"}},
};

struct RunFiles {
  std::string color, wwiv, heart;
};

// The files' data need not reach the disk: the runs are many.
class UnsyncedFiles : public ForwardingFiles {
 public:
  int Sync(int) override { return 0; }
};

// orvo's run over `items` with `settings`, in the test's process on a
// clock that stands still, so that two runs draw the same layouts.
RunFiles RunInProcess(const std::map<int, std::string>& settings, const std::vector<Item>& items,
                      Board board, bool markup) {
  TempDir dir;
  std::map<int, std::string> lines = settings;
  lines.emplace(kOutputPath, "D:\\OUT\\");
  lines.emplace(kAnsiOutputName, "NEWS.ANS");
  lines.emplace(kAsciiOutputName, "NEWS.ASC");
  lines.emplace(kInputPath, "D:\\NEWS\\");
  lines.emplace(kInputExtension, "TXT");
  dir.Write("orvo.cfg", SettingsFile(lines));
  dir.MakeDir("out");
  int day = 20;
  for (const Item& item : items) {
    std::string text;
    for (const std::string& line : item.lines) text += line + "\r\n";
    dir.Write(std::string("news/") + item.name, text);
    dir.SetModified(std::string("news/") + item.name, LocalTime(2026, 11, day--, 8, 0, 0));
  }
  Dos dos = MakeHostDos();
  DosMapDrive(dos, 'D', dir.path());
  UnsyncedFiles files;
  dos.files = &files;
  FakeClock clock;
  char* console = nullptr;
  size_t size = 0;
  Console out;
  out.out = open_memstream(&console, &size);
  RunState run;
  run.settings.path = "D:\\ORVO.CFG";
  run.item.options.board = board;
  run.item.options.pipeMarkup = markup;
  run.output.options.extras = {{OutputFormat::kWwiv, dir.Path("out/news.wwiv")},
                               {OutputFormat::kWwivHeart, dir.Path("out/news.heart")}};
  const int status = static_cast<int>(RunOrvo(run, dos, out, clock));
  std::fclose(out.out);
  const std::string printed(console, size);
  std::free(console);
  EXPECT_EQ(status, 0) << printed;
  return {dir.Read("out/NEWS.ANS"), dir.Read("out/news.wwiv"), dir.Read("out/news.heart")};
}

// Colour choices that between them give every item every foreground and
// background, in changing pairs.
std::map<int, std::string> Colors(int k) {
  const auto fg = [k](int step) { return std::to_string((k + step) % 16); };
  const auto bg = [k](int step) { return std::to_string((k + step) % 8); };
  return {{kOddRowFg, fg(0)},  {kOddRowBg, bg(0)}, {kEvenRowFg, fg(5)},
          {kEvenRowBg, bg(3)}, {kTitleFg, fg(10)}, {kTitleBg, bg(6)},
          {kBorderFg, fg(13)}, {kBorderBg, bg(1)}, {kMatBg, bg(4)}};
}

// The heart each colour takes, as the README's table has it: a blue
// background is code 4; else by the foreground.
char HeartOf(uint8_t attr) {
  constexpr char kByForeground[16] = {
      '0', '7', '5', '9', '6', '8', '2', '0',  // black blue green cyan red magenta brown grey
      '0', '7', '5', '1', '6', '3', '2', '0',  // and their bright ones: dark grey ... white
  };
  return (attr >> 4 & 7) == 1 ? '4' : kByForeground[attr & 15];
}

// `pages` in the colours the heart file shows them in to a caller with
// the stock colours.
TerminalPages InHeartColors(TerminalPages pages) {
  for (auto& page : pages) {
    for (TerminalRow& row : page) {
      for (TerminalCell& cell : row) {
        if (cell.ch != 0) cell.attr = kWwivStockColors[HeartOf(cell.attr) - '0'];
      }
    }
  }
  return pages;
}

// A WWIV caller without colour (WWIV's black-and-white scheme).
constexpr WwivColors kMonochromeCaller = {7, 15, 15, 15, 0x70, 15, 15, 7, 7, 7};

TEST(WwivFilesTest, ShowTheColourFilesCellsInEveryLayout) {
  std::vector<std::map<int, std::string>> settings;
  for (int mode = 1; mode <= 6; ++mode) {
    for (int k = 0; k < 16; ++k) {
      settings.push_back(Colors(k));
      settings.back()[kLayoutMode] = std::to_string(mode);
    }
  }
  // Page stops and a clear screen between the bulletins.
  settings.push_back({{kLayoutMode, "4"},
                      {kPageStopOn, "1"},
                      {kPageStopCode, "Press a key"},
                      {kScreenClearOn, "1"}});
  size_t heartFewest = SIZE_MAX, heartMost = 0;
  for (const auto& lines : settings) {
    for (const bool markup : {false, true}) {
      SCOPED_TRACE("mode " + lines.at(kLayoutMode) + ", odd row " +
                   (lines.contains(kOddRowFg) ? lines.at(kOddRowFg) : "default") +
                   (markup ? ", markup" : ""));
      const std::vector<Item>& items = markup ? kMarkupItems : kRawItems;
      const TerminalPages expected =
          TerminalCells(RunInProcess(lines, items, Board::kGeneric, markup).color);
      ASSERT_GT(CellsThatDiffer(expected, {}), 1000u);  // the bulletins are there
      const RunFiles files = RunInProcess(lines, items, Board::kWwiv, markup);
      for (const std::string* bytes : {&files.wwiv, &files.heart}) {
        EXPECT_EQ(ShowOnWwiv(*bytes, kWwivStockColors).actedOn, std::vector<std::string>{});
      }
      // Pipe codes are the colours themselves, whatever the caller's.
      EXPECT_EQ(CellsThatDiffer(WwivCells(files.wwiv), expected), 0u);
      EXPECT_EQ(CellsThatDiffer(WwivCells(files.wwiv, kMonochromeCaller), expected), 0u);
      // Hearts: the same characters in the nearest colours.
      const TerminalPages hearts = WwivCells(files.heart);
      EXPECT_EQ(CellsThatDiffer(hearts, InHeartColors(expected)), 0u);
      const size_t differ = CellsThatDiffer(hearts, expected);
      heartFewest = std::min(heartFewest, differ);
      heartMost = std::max(heartMost, differ);
    }
  }
  RecordProperty("heart_cells_differing_fewest", std::to_string(heartFewest));
  RecordProperty("heart_cells_differing_most", std::to_string(heartMost));
}

}  // namespace
