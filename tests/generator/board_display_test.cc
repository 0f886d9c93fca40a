// Every board's display rules (tests/support/board_display.h) over the
// files orvo writes for that board, with hostile news text in every layout:
// each file shows the caller what a plain terminal shows of the generic
// colour file, cell for cell (the look-alikes aside), and the board acts on
// no code of the news text.
#include "tests/support/board_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "generator/console.h"
#include "generator/options.h"
#include "generator/run_driver.h"
#include "tests/support/fake_clock.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// The rows a caller sees, without the blanks at their ends.
std::string Text(const CallerView& shown) {
  std::string text;
  for (const std::vector<CallerCell>& row : shown.rows) {
    std::string line;
    for (const CallerCell& cell : row) line += static_cast<char>(cell.c);
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

using Model = CallerView (*)(std::string_view);

CallerView Synchronet(std::string_view bytes) {
  return ShowOnSynchronet(bytes, SynchronetVersion::k320dOn);
}
CallerView OldSynchronet(std::string_view bytes) {
  return ShowOnSynchronet(bytes, SynchronetVersion::kBefore320d);
}
CallerView SynchronetUtf8(std::string_view bytes) { return Synchronet(Cp437FromUtf8(bytes)); }
CallerView OldSynchronetUtf8(std::string_view bytes) { return OldSynchronet(Cp437FromUtf8(bytes)); }
CallerView EnigmaUtf8(std::string_view bytes) { return ShowOnEnigma(Cp437FromUtf8(bytes)); }
CallerView RenegadeAnsi(std::string_view bytes) { return ShowOnRenegade(bytes, true); }
CallerView RenegadePlain(std::string_view bytes) { return ShowOnRenegade(bytes, false); }
CallerView TelegardAnsi(std::string_view bytes) { return ShowOnTelegard(bytes, true); }
CallerView TelegardPlain(std::string_view bytes) { return ShowOnTelegard(bytes, false); }

TEST(BoardDisplay, ModelsFollowTheGrammars) {
  struct Case {
    Model show;
    std::string bytes;
    std::string text;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {ShowOnTerminal, "\x1b[1;31mA\x1b[2JB\r\n", "A\nB\n", {}},
      {Synchronet,
       "@HANGUP@ @AT@ a@b c@ @1x@ |07 @\x1b[0mX@",
       " @ a@b c@ @1x@  @X@\n",
       {"@HANGUP@", "@AT@", "|07"}},
      {Synchronet, "@IFSEC=x\r\nhidden@ shown", " shown\n", {"@IFSEC=x\r\nhidden@"}},
      {OldSynchronet, "`[2J\x01Lx", "x\n", {"`[", "\x01L"}},
      {ShowOnMystic,
       "A| |12x |PI|CL|07B |24|30",
       "A| |12x |\nB |30\n",
       {"|PI", "|CL", "|07", "|24"}},
      {ShowOnEnigma, "%UN %U\x1b[0mN %un", "    %UN %un\n", {"%UN"}},
      {ShowOnWwiv,
       "|5x |[J |[x |{ab} |{raw |07",
       "x  [x  {raw |07\n",
       {"|5", "|[J", "|[", "|{ab}", "|{"}},
      {ShowOnIcyBoard, "a@b c x @ y z @who@ @X1Fq @Xq", "a@bc x @ yz  q @q\n", {"@who@", "@X1F"}},
      {RenegadeAnsi, "%UN %D. 50% |07x ^1y ^x", " D. 50% x y ^x\n", {"%UN", "%D", "|07", "^1"}},
      {RenegadePlain, "|07x ^1y", "x y\n", {}},
      {TelegardAnsi, "a@b @1\r\n\x1b[0ma@b @1", "a\na@b\n", {"@1", "@b", "@1"}},
      {TelegardPlain, "^1x\r\n", "x\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const CallerView shown = c.show(c.bytes);
    EXPECT_EQ(Text(shown), c.text);
    EXPECT_EQ(shown.codes, c.codes);
  }
}

// Runs orvo in this process, as its command line `arguments` asks, in `dir`,
// with a clock that stands still (the layouts modes 4-6 draw are the same
// from run to run). Its standard error, empty on success.
std::string RunOrvoWith(const TempDir& dir, const std::vector<std::string>& arguments) {
  OrvoOptions options;
  std::string error;
  if (!ParseOrvoOptions(std::vector<std::string_view>(arguments.begin(), arguments.end()), &options,
                        &error)) {
    return error;
  }
  RunState run;
  ApplyOrvoOptions(options, RunDateOf(0), run);
  Dos dos = MakeHostDos();
  dos.drives[2]->currentDir = SplitHostPath(dir.path());
  char* text = nullptr;
  size_t size = 0;
  std::FILE* errors = open_memstream(&text, &size);
  std::FILE* sink = std::fopen("/dev/null", "w");
  Console console;
  console.out = sink;
  console.diagnostics = errors;
  console.hold = true;
  FakeClock clock;
  const RunError status = RunOrvo(run, dos, console, clock);
  std::fclose(sink);
  std::fclose(errors);
  std::string said(text, size);
  std::free(text);
  return status == RunError::kNone ? said : said + " (code " + std::to_string(int(status)) + ")";
}

// Hostile news: the codes of every board, as headlines and body lines.
const char* const kHeadlines[] = {"Club news A|", "8 @ the club @HANGUP@", "%UN wins |12big||",
                                  "Mail sysop@example.com"};
const char* const kLines[] = {
    "@HANGUP@ @EXEC:x@ @TYPE:/etc/passwd@",
    "mail sysop@example.com or a.b@c.org, 8 @ the club",
    "|CL |07 |[J |@p |{pausescr} |{sleep 9",
    "A|B a|1x |24 |PI |00x || x|-y x| |12y A|||12B",
    "%UN %PW 50% off %D. 100%D %C+ %pa %dfNEWS% %%UN",
    "^A ^1 x^ `[2J \xFA[0m \xA3[x",
    "!run at the start",
    "%CL at the start",
    "|07 at the start",
    "|",
    "@IFSEC=x hides what follows, @X1F @x0 @X1 @XG1",
    "a@b c and x @ y z @@HANGUP@ @AT@ @Yes@ @1 @7 @9",
    "@CLS@@PAUSE@ @!L@ @~hot@ %IP%LC %ET1(3) @URL:a b(c)@",
    "ends in a pipe |",
    "ends in two pipes ||",
    "x|12y ||| |#1 |B0 |#x |@",
    "&100 and `#[ and \xFF@x\xFF @",
    "^^ @@ @ @ end@",
    "|12R|13a|14i|15n|09b|10o|11w|12!|13 |14c|15o|09l|10o|11u|12r",
    "|12|17R|13|18a|14|19i|15|20n|09|21b|10|22o|11|23w|12|16!",
};
constexpr size_t kItems = std::size(kHeadlines);

// How a file shows the colour file's colours.
enum class Colors {
  kNone,           // not at all: its characters alone are compared
  kSame,           // exactly
  kDarkGreyBlack,  // exactly, but for black on black as dark grey on black (PCBoard)
};

// A file a board reads, and how a caller sees it.
struct Reading {
  const char* file;  // "colour", "plain" or an --also format
  Model show;
  Colors colors;
};
struct BoardFiles {
  const char* board;
  std::vector<Reading> readings;
};

// Every board, the files of the README's table, and the display rules that read each.
const BoardFiles kBoards[] = {
    {"synchronet",
     {{"colour", Synchronet, Colors::kSame},
      {"plain", Synchronet, Colors::kNone},
      {"msg", Synchronet, Colors::kSame},
      {"utf8ans", SynchronetUtf8, Colors::kSame}}},
    {"synchronet-old",
     {{"colour", OldSynchronet, Colors::kSame},
      {"colour", Synchronet, Colors::kSame},
      {"plain", OldSynchronet, Colors::kNone},
      {"msg", OldSynchronet, Colors::kSame},
      {"msg", Synchronet, Colors::kSame},
      {"utf8ans", OldSynchronetUtf8, Colors::kSame}}},
    {"mystic",
     {{"colour", ShowOnMystic, Colors::kSame},
      {"plain", ShowOnMystic, Colors::kNone},
      {"pipe", ShowOnMystic, Colors::kSame}}},
    {"enigma",
     {{"colour", ShowOnEnigma, Colors::kSame},
      {"plain", ShowOnEnigma, Colors::kNone},
      {"utf8ans", EnigmaUtf8, Colors::kSame}}},
    // The pipe colours are the colour file's; the heart codes pick the
    // nearest of the caller's colours.
    {"wwiv",
     {{"colour", ShowOnWwiv, Colors::kSame},
      {"plain", ShowOnWwiv, Colors::kNone},
      {"wwiv", ShowOnWwiv, Colors::kSame},
      {"wwiv-heart", ShowOnWwiv, Colors::kNone}}},
    {"pcboard",
     {{"colour", ShowOnIcyBoard, Colors::kSame},
      {"plain", ShowOnIcyBoard, Colors::kNone},
      {"pcb", ShowOnIcyBoard, Colors::kDarkGreyBlack}}},
    {"renegade",
     {{"colour", RenegadeAnsi, Colors::kSame},
      {"plain", RenegadePlain, Colors::kNone},
      {"pipe", RenegadeAnsi, Colors::kSame}}},
    {"telegard",
     {{"colour", TelegardAnsi, Colors::kSame}, {"plain", TelegardPlain, Colors::kNone}}},
};

// The README's look-alikes: what a board's file may show for a character of news text.
bool IsLookAlike(unsigned char shown, unsigned char written) {
  static const std::map<unsigned char, unsigned char> kLookAlikes = {
      {'@', 0x86}, {'|', 0xB3}, {'%', 0xF6}, {'^', 0xFC}, {'`', '\''}, {0xFA, 0xF9}};
  const auto found = kLookAlikes.find(written);
  return found != kLookAlikes.end() && found->second == shown;
}

bool SameCell(CallerCell want, CallerCell got, Colors colors) {
  if (want.c != got.c && !IsLookAlike(got.c, want.c)) return false;
  if (colors == Colors::kNone) return true;
  if (colors == Colors::kDarkGreyBlack && want.fg == 0 && want.bg == 0) want.fg = 8;
  // A blank's foreground shows nowhere.
  return want.bg == got.bg && (want.fg == got.fg || want.c == ' ');
}

// The number of cells that differ, and where the first one is.
size_t DifferingCells(const CallerView& want, const CallerView& got, Colors colors,
                      std::string* first) {
  size_t differ = 0;
  for (size_t row = 0; row < std::max(want.rows.size(), got.rows.size()); ++row) {
    for (size_t column = 0; column < CallerTerminal::kColumns; ++column) {
      const CallerCell a = want.At(row, column), b = got.At(row, column);
      if (SameCell(a, b, colors)) continue;
      if (differ++ == 0) {
        *first = "row " + std::to_string(row) + ", column " + std::to_string(column) + ": '" +
                 static_cast<char>(a.c) + "' " + std::to_string(a.fg) + " on " +
                 std::to_string(a.bg) + " shows as '" + static_cast<char>(b.c) + "' " +
                 std::to_string(b.fg) + " on " + std::to_string(b.bg) + "\n";
      }
    }
  }
  return differ;
}

// The codes of `codes` that no format writes of its own: orvo's colour and
// clear-screen codes in the native formats, and the boards' escapes.
std::vector<std::string> NewsCodes(const std::string& file, const std::vector<std::string>& codes) {
  static const std::map<std::string, std::regex> kOwn = {
      {"msg", std::regex("\x01[KRGYBMCWHN0-7L]")},
      {"pcb", std::regex("@X[0-9A-F]{2}|@CLS@")},
      {"pipe", std::regex("\\|[01][0-9]|\\|2[0-3]|\\|CL")},
      {"wwiv", std::regex("\\|[01][0-9]|\\|2[0-3]")},
      {"wwiv-heart", std::regex("\x03[0-9]")}};
  static const std::regex kEscapes("@AT@|\\|PI");
  std::vector<std::string> news;
  for (const std::string& code : codes) {
    const auto own = kOwn.find(file);
    if (std::regex_match(code, kEscapes) ||
        (own != kOwn.end() && std::regex_match(code, own->second))) {
      continue;
    }
    news.push_back(code);
  }
  return news;
}

class BoardDisplayTest : public ::testing::Test {
 protected:
  BoardDisplayTest() {
    dir_.MakeDir("news");
    dir_.MakeDir("out");
    for (size_t item = 0; item < kItems; ++item) {
      std::string text = std::string(kHeadlines[item]) + "\r\n";
      for (size_t line = item; line < std::size(kLines); line += kItems) {
        text += std::string(kLines[line]) + "\r\n";
      }
      const std::string name = "news/ITEM" + std::to_string(item) + ".TXT";
      dir_.Write(name, text);
      dir_.SetModified(name, LocalTime(2026, 12, 1, 8, static_cast<int>(item), 0));
    }
  }

  // Where a run writes `file`.
  std::string FileName(const std::string& file) const {
    if (file == "colour") return dir_.Path("out/NEWS.ANS");
    if (file == "plain") return dir_.Path("out/NEWS.ASC");
    return dir_.Path("out/news." + file);
  }
  // Writes the bulletins for `board`, with every --also format it reads;
  // what the run said on standard error.
  std::string Write(const BoardFiles& board, bool markup) {
    std::vector<std::string> arguments = {"--charset=cp437", std::string("--board=") + board.board,
                                          "ORVO.CFG"};
    if (markup) arguments.push_back("--markup=pipe");
    for (const Reading& reading : board.readings) {
      const std::string file = reading.file;
      if (file == "colour" || file == "plain") continue;
      const std::string option = "--also=" + file + ":" + FileName(file);
      if (std::find(arguments.begin(), arguments.end(), option) == arguments.end()) {
        arguments.push_back(option);
      }
    }
    return RunOrvoWith(dir_, arguments);
  }

  TempDir dir_;
};

TEST_F(BoardDisplayTest, EveryBoardShowsTheNewsAsTheColourFileDoes) {
  std::map<std::string, size_t> differing;  // by board
  for (const bool markup : {false, true}) {
    for (int layout = 1; layout <= 6; ++layout) {
      SCOPED_TRACE(std::string(markup ? "--markup=pipe, " : "") + "layout " +
                   std::to_string(layout));
      dir_.Write("ORVO.CFG", FixtureSettingsFile({{kLayoutMode, std::to_string(layout)},
                                                  {kBulletinCount, std::to_string(kItems)},
                                                  {kScreenClearOn, "1"}},
                                                 dir_.Path("news") + "/", dir_.Path("out") + "/"));
      ASSERT_EQ(Write({"generic", {}}, markup), "");
      const CallerView want = ShowOnTerminal(dir_.Read("out/NEWS.ANS"));
      for (const BoardFiles& board : kBoards) {
        ASSERT_EQ(Write(board, markup), "");
        for (const Reading& reading : board.readings) {
          SCOPED_TRACE(std::string(board.board) + ", " + reading.file);
          const CallerView got = reading.show(dir_.Read(FileName(reading.file)));
          std::string first;
          const size_t differ = DifferingCells(want, got, reading.colors, &first);
          differing[board.board] += differ;
          EXPECT_EQ(differ, 0u) << first << Text(got);
          EXPECT_EQ(NewsCodes(reading.file, got.codes), std::vector<std::string>{});
        }
      }
    }
  }
  std::string summary;
  for (const auto& [board, cells] : differing) {
    if (cells > 0) summary += board + ": " + std::to_string(cells) + " cells\n";
  }
  EXPECT_EQ(summary, "");
}

}  // namespace
