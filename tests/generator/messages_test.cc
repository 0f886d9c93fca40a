// What orvo says on standard error about a value it does not take: an
// option's value (with the values it takes), a settings line out of its
// range (by the name orvo.cfg(5) gives it), a masthead "none", a settings
// file too short; board and format names in any case. The report on
// standard output stays the original's.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_fields.h"
#include "generator/board_codes.h"
#include "generator/encoders.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

// The first `count` lines of `file`.
std::string FirstLines(const std::string& file, int count) {
  size_t end = 0;
  for (int line = 0; line < count; ++line) end = file.find('\n', end) + 1;
  return file.substr(0, end);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(MessagesTest, EachSaysWhatIsAllowed) {
  TempDir dir;
  dir.MakeDir("news");
  dir.MakeDir("out");
  dir.Write("news/ITEM.TXT", "Headline\r\nBody\r\n");
  const std::string settings = dir.Path("ORVO.CFG");
  const std::string whole = FixtureSettingsFile({}, dir.Path("news") + "/", dir.Path("out") + "/");
  const std::string damaged = "Configuration file is incomplete or damaged.";
  const std::string needs = "; it needs 29 lines and at most 32766 bytes";
  struct Case {
    std::vector<std::string> options;
    std::map<int, std::string> lines;  // changed in the fixture's settings
    std::optional<std::string> file;   // the whole settings file instead
    int status;
    std::string error;   // standard error's first line; "" for none
    std::string report;  // a line of the report on standard output
  };
  const Case cases[] = {
      // Board and format names in any case.
      {{"--check", "--board=Synchronet", "--also=HTML:out/news.html"}, {}, {}, 0, "", ""},
      {{"--board=SYNCHRONET", "--board=telegraph"},
       {},
       {},
       1,
       "orvo: bad value 'telegraph' for option '--board' (valid: " + Listed(BoardNames()) + ")",
       ""},
      {{"--also=html"}, {}, {}, 1, "orvo: --also needs FORMAT:FILE, not 'html'", ""},
      {{"--also=html:"}, {}, {}, 1, "orvo: --also needs FORMAT:FILE, not 'html:'", ""},
      {{"--also=svg:out/news.svg"},
       {},
       {},
       1,
       "orvo: bad format 'svg' for option '--also' (valid: " + Listed(OutputFormatNames()) + ")",
       ""},
      {{"--png-scale=3"},
       {},
       {},
       1,
       "orvo: bad value '3' for option '--png-scale' (valid: 1, 2)",
       ""},
      {{"--markup=bbcode"},
       {},
       {},
       1,
       "orvo: bad value 'bbcode' for option '--markup' (valid: pipe)",
       ""},
      // Settings lines out of range, by name and range.
      {{},
       {{kOddRowFg, "99"}},
       {},
       5,
       "orvo: " + settings + ":16: OddRowFg is 99, must be 0 to 15",
       "Line 16 of the configuration file holds a value out of range."},
      {{},
       {{kLayoutMode, " 7 "}},
       {},
       5,
       "orvo: " + settings + ":1: LayoutMode is 7, must be 1 to 6",
       damaged},
      {{},
       {{kBulletinCount, "0.4"}},
       {},
       5,
       "orvo: " + settings + ":29: BulletinCount is 0.4, must be 1 to 32767",
       damaged},
      {{},
       {{kPageLength, "40000"}},
       {},
       5,
       "orvo: " + settings + ":15: PageLength is 40000, must be -32768 to 32767",
       damaged},
      // "none" in another case is a file's name.
      {{},
       {{kAnsiMasthead, "none"}},
       {},
       17,
       "orvo: " + dir.Path("none") +
           ": cannot copy the masthead into its bulletin file: No such file or directory "
           "(write NONE for no masthead)",
       "Error copying ASCII/ANSI header files."},
      {{},
       {{kAsciiMasthead, "None"}},
       {},
       17,
       "orvo: " + dir.Path("None") +
           ": cannot copy the masthead into its bulletin file: No such file or directory "
           "(write NONE for no masthead)",
       ""},
      {{},
       {{kAnsiMasthead, "nonesuch"}},
       {},
       17,
       "orvo: " + dir.Path("nonesuch") +
           ": cannot copy the masthead into its bulletin file: No such file or directory",
       ""},
      // What a settings file too short or too long has.
      {{},
       {},
       FirstLines(whole, 12),
       5,
       "orvo: " + settings + ": not a whole settings file: it has 12 lines" + needs,
       damaged},
      {{},
       {},
       FirstLines(whole, 1),
       5,
       "orvo: " + settings + ": not a whole settings file: it has 1 line" + needs,
       damaged},
      {{},
       {},
       "",
       5,
       "orvo: " + settings + ": not a whole settings file: it is empty" + needs,
       damaged},
      {{},
       {},
       whole + std::string(40000, ' '),
       5,
       "orvo: " + settings + ": not a whole settings file: it has " +
           std::to_string(whole.size() + 40000) + " bytes" + needs,
       damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    dir.Write("ORVO.CFG",
              c.file ? *c.file
                     : FixtureSettingsFile(c.lines, dir.Path("news") + "/", dir.Path("out") + "/"));
    std::vector<std::string> arguments = c.options;
    arguments.push_back("ORVO.CFG");
    const OrvoResult run = RunOrvoIn(dir.path(), arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_EQ(FirstLine(run.errors), c.error);
    EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
    if (c.status <= 1) continue;
    // The check lists the same line.
    arguments.insert(arguments.begin(), "--check");
    const OrvoResult check = RunOrvoIn(dir.path(), arguments);
    EXPECT_EQ(check.status, c.status);
    EXPECT_NE(check.output.find(c.error.substr(6) + "\n"), std::string::npos) << check.output;
  }
}

}  // namespace
