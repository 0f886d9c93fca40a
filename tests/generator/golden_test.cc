// Whole bulletin files, byte for byte, against reviewed copies in
// tests/golden/. Run with ORVO_UPDATE_GOLDEN=1 to write the copies afresh
// (then review them by eye before committing).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "generator/encoders.h"
#include "generator/run_driver.h"
#include "tests/support/fake_clock.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

struct Item {
  std::string name;
  std::string text;  // lines joined with CR LF by the fixture
  int day;           // stamped 2026-11-<day> 08:00
};

struct GoldenCase {
  const char* name;
  std::map<int, std::string> settings;
  std::vector<Item> items;
  int seconds = 0;                          // time of day the run starts, seeds the layout choice
  std::string ansiMasthead, asciiMasthead;  // empty: none
  // Pipe markup read, and every board format written beside the two files.
  bool natives = false;
  // The web page and its fragment written beside the two files.
  bool web = false;
};

// The formats --also writes, each with its golden file's extension.
const std::pair<OutputFormat, const char*> kNativeFormats[] = {
    {OutputFormat::kMsg, "msg"},   {OutputFormat::kPcb, "pcb"},
    {OutputFormat::kWwiv, "wwiv"}, {OutputFormat::kWwivHeart, "wwiv-heart"},
    {OutputFormat::kPipe, "pipe"}, {OutputFormat::kUtf8Ans, "utf8ans"}};

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const Item kWelcome{"WELCOME.TXT",
                    CrLf({"Welcome to the new board", "We moved to a faster machine this week.", "",
                          "Say hello in the main message base!"}),
                    20};
const Item kLimits{"LIMITS.TXT",
                   CrLf({"A headline of thirty letters!!",
                         // The tab expands to column 8: 63 columns in all.
                         std::string("Tab\there, and a line of exactly sixty-three characters ok") +
                             std::string(1, '.'),
                         "\xB0\xB1\xB2 high bytes pass through \xDB"}),
                   18};
const Item kOneLine{"ONELINE.TXT", CrLf({"Only a headline"}), 16};
const Item kTwoLines{"TWOLINES.TXT", CrLf({"Two lines", "The second line."}), 14};

std::map<int, std::string> Colors(std::map<int, std::string> settings) {
  std::map<int, std::string> colors = {{kOddRowFg, "15"}, {kOddRowBg, "1"}, {kEvenRowFg, "11"},
                                       {kEvenRowBg, "1"}, {kTitleFg, "14"}, {kTitleBg, "4"},
                                       {kBorderFg, "9"},  {kBorderBg, "1"}, {kMatBg, "3"}};
  settings.insert(colors.begin(), colors.end());
  return settings;
}

std::vector<GoldenCase> Cases() {
  return {
      {"standard", Colors({{kLayoutMode, "1"}}), {kWelcome, kLimits, kOneLine}, 0, {}, {}},
      {"checkered", Colors({{kLayoutMode, "2"}}), {kWelcome, kLimits, kOneLine}, 0, {}, {}},
      {"teletype", Colors({{kLayoutMode, "3"}}), {kWelcome, kOneLine, kTwoLines}, 0, {}, {}},
      {"rotating",
       Colors({{kLayoutMode, "6"}}),
       {kWelcome, kLimits, kOneLine, kTwoLines},
       17,
       {},
       {}},
      // One-line items make bulletins of 9 lines: breaks after line 1 of
      // bulletin 2, line 2 of bulletin 3, ...
      {"pagebreaks",
       {{kLayoutMode, "1"}, {kPageBreakOn, "1"}, {kPageBreakCode, "\x0C"}, {kPageLength, "10"}},
       {kOneLine, {"B.TXT", CrLf({"Second"}), 15}, {"C.TXT", CrLf({"Third"}), 14}},
       0,
       {},
       {}},
      {"pagestops",
       {{kLayoutMode, "3"}, {kPageStopOn, "1"}, {kPageStopCode, "@PAUSE@"}, {kScreenClearOn, "1"}},
       {kOneLine, kTwoLines},
       0,
       {},
       {}},
      {"mastheads",
       {{kLayoutMode, "2"}},
       {kTwoLines},
       0,
       // A display program stops at the end-of-file mark; what follows is a
       // record about the picture, not part of it.
       "\x1b[1;33mTHE BOARD NEWS\x1b[0m\r\n\x1a"
       "SAUCE00 record",
       "THE BOARD NEWS\r\n==============\r\n"},
      // Markup colours, a page stop with a clear screen and mastheads in
      // every format.
      {"natives",
       Colors({{kLayoutMode, "6"},
               {kPageStopOn, "1"},
               {kPageStopCode, "Press a key"},
               {kScreenClearOn, "1"}}),
       {kWelcome,
        {"MARKUP.TXT",
         CrLf({"|14Yellow|07 news || more", "|04red |17on blue|07 then grey", "at the end|12",
               "|99 is text, |1 too, \xB0\xDB high"}),
         19},
        kTwoLines},
       5,
       "\x1b[1;33mTHE BOARD NEWS\x1b[0m\r\n",
       "THE BOARD NEWS\r\n",
       true},
      {"web",
       Colors({{kLayoutMode, "4"}}),
       {kWelcome, kLimits, {"HTML.TXT", CrLf({"<b>Tags</b> & \"quotes\"", "a < b > c"}), 17}},
       0,
       "\x1b[1;33mTHE \x1b[5mBOARD\x1b[25m NEWS\x1b[0m\r\n",
       {},
       false,
       true},
  };
}

std::string GoldenPath(const std::string& file) {
  return std::string(ORVO_GOLDEN_DIR) + "/" + file;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CompareOrUpdate(const std::string& golden, const std::string& actual) {
  if (std::getenv("ORVO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(GoldenPath(golden), std::ios::binary) << actual;
    return;
  }
  const std::string expected = ReadFile(GoldenPath(golden));
  ASSERT_FALSE(expected.empty()) << "missing " << golden;
  EXPECT_TRUE(actual == expected) << golden << " differs (" << actual.size() << " bytes against "
                                  << expected.size() << ")";
}

// A failure names the case, not the bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, BulletinFilesMatch) {
  const GoldenCase& c = GetParam();
  TempDir dir;
  std::map<int, std::string> settings = c.settings;
  settings.emplace(kOutputPath, "D:\\OUT\\");
  settings.emplace(kAnsiOutputName, "NEWS.ANS");
  settings.emplace(kAsciiOutputName, "NEWS.ASC");
  settings.emplace(kInputPath, "D:\\NEWS\\");
  settings.emplace(kInputExtension, "TXT");
  if (!c.ansiMasthead.empty()) {
    dir.Write("heads/top.ans", c.ansiMasthead);
    settings[kAnsiMasthead] = "D:\\HEADS\\TOP.ANS";
  }
  if (!c.asciiMasthead.empty()) {
    dir.Write("heads/top.asc", c.asciiMasthead);
    settings[kAsciiMasthead] = "D:\\HEADS\\TOP.ASC";
  }
  dir.MakeDir("out");
  for (const Item& item : c.items) {
    dir.Write("news/" + item.name, item.text);
    dir.SetModified("news/" + item.name, LocalTime(2026, 11, item.day, 8, 0, 0));
  }
  dir.Write("orvo.cfg", SettingsFile(settings));

  Dos dos = MakeHostDos();
  DosMapDrive(dos, 'D', dir.path());
  FakeClock clock;
  clock.timeOfDay.seconds = c.seconds;
  char* console = nullptr;
  size_t size = 0;
  Console out;
  out.out = open_memstream(&console, &size);
  ASSERT_NE(out.out, nullptr);
  RunState run;
  run.settings.path = "D:\\ORVO.CFG";
  if (c.web) {
    run.output.options.web.datetime = "2026-11-21T08:30:00+0100";
    run.output.options.web.shownTime = "21 November 2026, 08:30";
    run.output.options.extras.push_back({OutputFormat::kHtml, dir.Path("out/web.html")});
    run.output.options.extras.push_back(
        {OutputFormat::kHtmlFragment, dir.Path("out/web.fragment.html")});
  }
  if (c.natives) {
    run.item.options.pipeMarkup = true;
    for (const auto& [format, extension] : kNativeFormats) {
      run.output.options.extras.push_back(
          {format, dir.Path("out/natives." + std::string(extension))});
    }
  }
  int status = static_cast<int>(RunOrvo(run, dos, out, clock));
  ASSERT_EQ(std::fclose(out.out), 0);
  std::string printed(console, size);
  std::free(console);
  ASSERT_EQ(status, 0) << printed;

  CompareOrUpdate(std::string(c.name) + ".ans", dir.Read("out/NEWS.ANS"));
  CompareOrUpdate(std::string(c.name) + ".asc", dir.Read("out/NEWS.ASC"));
  if (c.natives) {
    for (const auto& [format, extension] : kNativeFormats) {
      const std::string file = std::string(c.name) + "." + extension;
      CompareOrUpdate(file, dir.Read("out/" + file));
    }
  }
  if (c.web) {
    CompareOrUpdate("web.html", dir.Read("out/web.html"));
    CompareOrUpdate("web.fragment.html", dir.Read("out/web.fragment.html"));
  }
}

INSTANTIATE_TEST_SUITE_P(Bulletins, GoldenTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
