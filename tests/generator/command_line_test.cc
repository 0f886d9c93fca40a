// The built orvo binary as cron and systemd run it: options, the check,
// quiet runs, the line on standard error, and items written on Linux.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "tests/support/faulty_files.h"
#include "tests/support/orvo_in_process.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets up news items, mastheads and a settings file in a temporary folder, runs orvo there and
// compares its exit status, both output streams and the files left behind. Items and the settings'
// input path both follow news_, so a test that changes it must do so before AddItem and
// WriteSettings. Full-disk runs take place in this process, because the size limit lives in an
// object handed to the run. Listing, taken before and after, shows whether anything was touched.
class CommandLineTest : public ::testing::Test {
 protected:
  // A run does not make the output folder: when it is missing the run ends with status 14.
  CommandLineTest() { dir_.MakeDir("out"); }

  // Item `day` days into December: a later day is a newer item.
  void AddItem(const std::string& name, const std::string& text, int day) {
    dir_.Write(news_ + name, text);
    // The date is set after the write, which would otherwise leave the current time on the file.
    // Adding a name again replaces the item's text and date.
    dir_.SetModified(news_ + name, LocalTime(2026, 12, day, 12, 0, 0));
  }
  void WriteSettings(std::map<int, std::string> lines) {
    dir_.Write("ORVO.CFG",
               FixtureSettingsFile(std::move(lines), dir_.Path(news_), dir_.Path("out") + "/"));
  }
  OrvoResult Run(const std::vector<std::string>& arguments) {
    return RunOrvoIn(dir_.path(), arguments);
  }
  // A run in this process on a disk where no file grows beyond `limit` bytes.
  OrvoResult RunOnFullDisk(uint64_t limit) {
    FaultyFiles disk;
    disk.LimitFileSize(limit);
    return RunOrvoInProcess(dir_.path(), "ORVO.CFG", disk);
  }
  // Every entry below the folder with its size, times and mode.
  std::string Listing() const {
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      struct stat info;
      stat(entry.path().c_str(), &info);
      // The change time catches a file that was rewritten and had its modification time put back.
      // Access times are left out, since a check has to read the files.
      text += entry.path().string() + " " + std::to_string(info.st_size) + " " +
              std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) +
              " " + std::to_string(info.st_ctim.tv_nsec) + " " + std::to_string(info.st_mode) +
              "\n";
    }
    return text;
  }
  std::string News(const std::string& name) const { return dir_.Path(news_ + name); }

  TempDir dir_;
  std::string news_ = "news/";
};

// With a count of 4 the items of days 20 to 17 become bulletins, and OLD1 and OLD2 are surplus.
// Five problems are planted: a read-only old item, a missing masthead, an 80-column line, an empty
// first line and a 31-column headline.
TEST_F(CommandLineTest, CheckListsEveryProblemAndChangesNothing) {
  AddItem("GOOD.TXT", "Good\r\nfine\r\n", 20);
  AddItem("LONG.TXT", "Long\nok\n\n" + std::string(80, 'x') + "\n", 19);
  AddItem("NOHEAD.TXT", "\r\nbody\r\n", 18);
  AddItem("BIGHEAD.TXT", std::string(31, 'H') + "\r\n", 17);
  AddItem("OLD1.TXT", "Old\r\n", 16);
  AddItem("OLD2.TXT", "Older\r\n", 15);
  dir_.SetReadOnly(news_ + "OLD1.TXT");
  dir_.Write("out/NEWS.ANS", "old colour");
  WriteSettings({{kBulletinCount, "4"}, {kAnsiMasthead, dir_.Path("HEAD.ANS")}});
  const std::string before = Listing();

  OrvoResult result = Run({"--check", "ORVO.CFG"});
  const std::string outputs =
      "would replace " + dir_.Path("out/NEWS.ANS") + "\nwould create " + dir_.Path("out/NEWS.ASC");
  std::string shown;
  for (const char* name : {"GOOD.TXT", "LONG.TXT", "NOHEAD.TXT", "BIGHEAD.TXT"}) {
    shown += "would show " + News(name) + "\n";
  }
  EXPECT_EQ(
      result.output,
      outputs + "\nmasthead " + dir_.Path("HEAD.ANS") + "\n" + shown + "would delete " +
          News("OLD1.TXT") + "\n" + News("OLD1.TXT") +
          ": cannot delete the old news item: Permission denied\n"
          "would delete " +
          News("OLD2.TXT") + "\n" + dir_.Path("HEAD.ANS") +
          ": cannot copy the masthead into its bulletin file: No such file or directory\n" +
          News("LONG.TXT") + ":4: line of 80 columns, more than 63 (--wrap folds long lines)\n" +
          News("NOHEAD.TXT") + ":1: no headline: the item is empty or starts with an empty line\n" +
          News("BIGHEAD.TXT") +
          ":1: headline of 31 columns, more than 30\n"
          "6 news items found, 2 to delete, 4 to become bulletins; 5 problems. A run "
          "would end with error 7.\n");
  // The deletion is the first problem listed and 7 is its status; the other four would end a run
  // with 17, 13, 12 or 11.
  EXPECT_EQ(result.status, 7);
  EXPECT_EQ(result.errors, "orvo: check: a run would end with error 7\n");
  EXPECT_EQ(Listing(), before);

  // Folding the long line and mending the rest leaves a run that would succeed.
  AddItem("NOHEAD.TXT", "Head\r\n", 18);
  AddItem("BIGHEAD.TXT", "Head\r\n", 17);
  fs::permissions(News("OLD1.TXT"), fs::perms::owner_write, fs::perm_options::add);
  WriteSettings({{kBulletinCount, "4"}});
  // The options now stand on the other side of the file name, which must make no difference. The
  // 80-column line is still in LONG.TXT, so --wrap has to take care of it.
  result = Run({"ORVO.CFG", "--check", "--wrap"});
  EXPECT_EQ(result.output, outputs + "\n" + shown + "would delete " + News("OLD1.TXT") +
                               "\nwould delete " + News("OLD2.TXT") +
                               "\n6 news items found, 2 to delete, 4 to become bulletins; 0 "
                               "problems. A run would succeed.\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_TRUE(dir_.Exists(news_ + "OLD2.TXT"));
  EXPECT_FALSE(dir_.Exists("out/NEWS.ASC"));
}

// These bytes are punctuation in Windows-1252 but letters in CP437: 0x92 is a right quote in one
// and Æ in the other, 0x96 and 0x97 are dashes against û and ù. A warning is not a problem, so the
// status stays 0.
TEST_F(CommandLineTest, CheckWarnsOfWindows1252ReadAsCp437) {
  AddItem("QUOTE.TXT", "Quote\r\nWe don\x92t close \x96 ever\r\n", 20);
  // The literal is split after \x1a because a hex escape takes in every hex digit that follows,
  // and the d of "don" is one.
  AddItem("DASH.TXT",
          "Dash\r\n\r\nnow \x97 then\r\n\x1a"
          "don\x92t",
          19);
  AddItem("UTF8.TXT", "UTF-8\nwe don\xE2\x80\x99t \xE2\x80\x94 ever\n", 18);
  WriteSettings({{kBulletinCount, "4"}});
  const std::string plan = "would create " + dir_.Path("out/NEWS.ANS") + "\nwould create " +
                           dir_.Path("out/NEWS.ASC") + "\nwould show " + News("QUOTE.TXT") +
                           "\nwould show " + News("DASH.TXT") + "\nwould show " + News("UTF8.TXT") +
                           "\n";
  const std::string summary =
      "3 news items found, 0 to delete, 3 to become bulletins; 0 problems. A run would "
      "succeed.\n";

  OrvoResult result = Run({"--check", "ORVO.CFG"});
  // One warning per item, for the first doubtful byte: QUOTE.TXT also holds 0x96, yet its warning
  // names 0x92. UTF8.TXT has the same kind of marks in valid UTF-8 and gets none.
  EXPECT_EQ(result.output,
            plan + News("QUOTE.TXT") +
                ":2: warning: looks like Windows-1252 (byte 0x92); --fallback=windows-1252 "
                "reads it so\n" +
                News("DASH.TXT") +
                ":3: warning: looks like Windows-1252 (byte 0x97); --fallback=windows-1252 "
                "reads it so\n" +
                summary);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");

  result = Run({"--check", "--fallback=windows-1252", "ORVO.CFG"});
  EXPECT_EQ(result.output, plan + summary);
  EXPECT_EQ(result.status, 0);
}

TEST_F(CommandLineTest, CheckNamesAMissingOutputFolder) {
  AddItem("GOOD.TXT", "Good\r\n", 20);
  WriteSettings({{kOutputPath, dir_.Path("gone") + "/"}});
  OrvoResult result = Run({"--check", "ORVO.CFG"});
  EXPECT_EQ(result.status, 14);
  // The check goes on past the missing folder to list the item it would show. Just the beginning
  // is compared, so whatever follows the colour file's problem is left open.
  EXPECT_TRUE(result.output.starts_with("would create " + dir_.Path("gone/NEWS.ANS") + "\n" +
                                        "would create " + dir_.Path("gone/NEWS.ASC") + "\n" +
                                        "would show " + News("GOOD.TXT") + "\n" +
                                        dir_.Path("gone") +
                                        "/NEWS.ANS: cannot create the colour bulletin file: No "
                                        "such file or directory\n"))
      << result.output;
}

TEST_F(CommandLineTest, QuietRunsPrintOnlyFailures) {
  AddItem("GOOD.TXT", "Good\r\nfine\r\n", 20);
  WriteSettings({});
  OrvoResult quiet = Run({"-q", "ORVO.CFG"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(quiet.errors, "");
  EXPECT_TRUE(dir_.Exists("out/NEWS.ASC"));

  WriteSettings({{kOutputPath, dir_.Path("missing") + "/"}});
  // Both runs fail in the same way, so their texts can be compared: a quiet run must not shorten
  // the report of a failure.
  OrvoResult loud = Run({"ORVO.CFG"});
  quiet = Run({"ORVO.CFG", "--quiet"});
  EXPECT_EQ(quiet.status, 14);
  EXPECT_EQ(quiet.output, loud.output);
  EXPECT_EQ(quiet.errors, "orvo: " + dir_.Path("missing") +
                              "/NEWS.ANS: cannot create the colour bulletin file: No such file or "
                              "directory\n");
  EXPECT_EQ(loud.errors, quiet.errors);
}

TEST_F(CommandLineTest, EveryFailureNamesItsFileOnStandardError) {
  AddItem("LONG.TXT", "Long\r\nok\r\n" + std::string(70, 'x') + "\r\n", 20);
  WriteSettings({});
  OrvoResult result = Run({"ORVO.CFG"});
  EXPECT_EQ(result.status, 13);
  EXPECT_EQ(result.errors, "orvo: " + News("LONG.TXT") +
                               ":3: line of 70 columns, more than 63 (--wrap folds long "
                               "lines)\n");

  // A write that fails on a full disk (here: a file size limit).
  AddItem("LONG.TXT", "Long\r\n" + std::string(5000, '\n'), 20);
  // The item now has 5000 empty lines, enough to take the colour file past 20000 bytes. "File too
  // large" is the system's text for a write beyond the size limit.
  result = RunOnFullDisk(20000);
  EXPECT_EQ(result.status, 18);
  EXPECT_EQ(result.errors,
            "orvo: " + dir_.Path("out") +
                "/NEWS.ANS: cannot write the colour bulletin file: File too large\n");

  // A masthead that does not fit: a write of the bulletin file that fails,
  // like any other (17 is for a masthead that cannot be read).
  AddItem("LONG.TXT", "Long\r\n", 20);
  // These 30000 bytes pass the limit by themselves, and the item is back to a bare headline, so
  // the masthead must be the cause. The same file serves as colour and as plain masthead, giving
  // 18 and 19.
  dir_.Write("HEAD.ANS", std::string(30000, 'm'));
  for (const auto& [line, status, file, what] :
       {std::tuple{kAnsiMasthead, 18, "NEWS.ANS", "colour"},
        std::tuple{kAsciiMasthead, 19, "NEWS.ASC", "plain"}}) {
    SCOPED_TRACE(file);
    WriteSettings({{line, dir_.Path("HEAD.ANS")}});
    result = RunOnFullDisk(20000);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.errors, "orvo: " + dir_.Path("out") + "/" + file + ": cannot write the " +
                                 what + " bulletin file: File too large\n");
  }
}

TEST_F(CommandLineTest, SettingsMistakesSayWhatIsWrong) {
  AddItem("GOOD.TXT", "Good\r\n", 20);
  const std::string settings = dir_.Path("ORVO.CFG");
  const std::string longPath = LongNameOf(dir_.Path("out"), kDosNameLimit + 10) + "/";
  struct Case {
    std::map<int, std::string> lines;
    int status;
    std::string errors;
  };
  // The number after the file name is the line in ORVO.CFG. A word and a number out of range both
  // give 5, in different words; a masthead line of blanks and a tab counts as empty and gives 17.
  const Case cases[] = {
      {{{kBulletinCount, "ten"}}, 5, settings + ":29: not a number: \"ten\""},
      {{{kOddRowFg, ""}}, 5, settings + ":16: not a number: \"\""},
      {{{kOddRowFg, "16"}}, 5, settings + ":16: OddRowFg is 16, must be 0 to 15"},
      {{{kAnsiMasthead, ""}},
       17,
       settings + ":7: empty masthead line (write NONE for no masthead)"},
      {{{kAsciiMasthead, " \t "}},
       17,
       settings + ":8: empty masthead line (write NONE for no masthead)"},
      // Too long to be made at all, not one file for both bulletins.
      {{{kOutputPath, longPath}},
       14,
       longPath + "NEWS.ANS: cannot create the colour bulletin file: File name too long"},
  };
  // The real run and the check must agree on the status. The run puts the message on standard
  // error behind "orvo: ", the check lists it on standard output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    WriteSettings(c.lines);
    OrvoResult result = Run({"ORVO.CFG"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors, "orvo: " + c.errors + "\n");
    result = Run({"--check", "ORVO.CFG"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.output.find(c.errors + "\n"), std::string::npos) << result.output;
  }
}

// A bulletin name that reaches an input file is refused before anything is
// touched: written, the settings, a masthead or a news item would be lost.
TEST_F(CommandLineTest, NoBulletinFileIsAnInputFile) {
  AddItem("ITEM1.TXT", "Item one\r\n", 19);
  AddItem("ITEM2.TXT", "Item two\r\n", 20);
  dir_.Write("HEAD.ANS", "masthead");
  dir_.Write("out/NEWS.ANS", "old colour");
  // A symbolic link to the masthead and, below, a hard link to an item, both in the output folder.
  // Their names do not give them away, so the refusal must depend on which file is reached.
  ASSERT_EQ(symlink(dir_.Path("HEAD.ANS").c_str(), dir_.Path("out/HEAD.ANS").c_str()), 0);
  ASSERT_EQ(link(News("ITEM1.TXT").c_str(), dir_.Path("out/LINKED.ASC").c_str()), 0);
  const std::string head = dir_.Path("HEAD.ANS");
  struct Case {
    std::map<int, std::string> lines;
    int line;
    std::string output, input;
  };
  // In the first case orvo.cfg in small letters still reaches ORVO.CFG. In the third NEWS.TXT does
  // not exist yet: it is refused because it would match *.TXT and be taken for a news item.
  const Case cases[] = {
      {{{kOutputPath, dir_.path() + "/"}, {kAsciiOutputName, "orvo.cfg"}},
       4,
       dir_.Path("ORVO.CFG"),
       "the settings file " + dir_.Path("ORVO.CFG")},
      {{{kAnsiOutputName, "HEAD.ANS"}, {kAnsiMasthead, head}},
       3,
       dir_.Path("out/HEAD.ANS"),
       "the masthead " + head},
      {{{kOutputPath, dir_.Path(news_)}, {kAsciiOutputName, "NEWS.TXT"}},
       4,
       News("NEWS.TXT"),
       "it matches the news items " + News("*.TXT")},
      {{{kAsciiOutputName, "LINKED.ASC"}},
       4,
       dir_.Path("out/LINKED.ASC"),
       "the news item " + News("ITEM1.TXT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    WriteSettings(c.lines);
    // Taken anew for every case and after WriteSettings, which itself changes ORVO.CFG.
    const std::string before = Listing();
    OrvoResult result = Run({"ORVO.CFG"});
    EXPECT_EQ(result.status, 5);
    EXPECT_NE(result.output.find("Line " + std::to_string(c.line) +
                                 " of the configuration file names an input file as output.\n"),
              std::string::npos)
        << result.output;
    const std::string diagnostic = c.output + ": the " + (c.line == 3 ? "colour" : "plain") +
                                   " bulletin file is an input file: " + c.input;
    EXPECT_EQ(result.errors, "orvo: " + diagnostic + "\n");
    EXPECT_EQ(Listing(), before);
    result = Run({"--check", "ORVO.CFG"});
    EXPECT_EQ(result.status, 5);
    EXPECT_NE(result.output.find(diagnostic + "\n"), std::string::npos) << result.output;
  }
  // A file in the news folder that the pattern does not match is no input.
  WriteSettings({{kOutputPath, dir_.Path(news_)}});
  EXPECT_EQ(Run({"ORVO.CFG"}).status, 0);
}

// A name holding a line end or a byte that is not UTF-8 can neither split a
// line nor send raw bytes to the terminal.
TEST_F(CommandLineTest, NamesAreShownWithTheirControlsAsHex) {
  // The name holds a line end followed by the words of a good summary, and 0xFF, a byte that never
  // occurs in UTF-8. The 31-column headline makes the name turn up in error messages too.
  AddItem("x\nA run would succeed.\xFF.TXT", std::string(31, 'H') + "\r\n", 20);
  WriteSettings({});
  // The line end becomes \x0A, with two digits; the A after it is the name's own letter.
  const std::string shown = News("x\\x0AA run would succeed.\\xFF.TXT");
  OrvoResult result = Run({"--check", "ORVO.CFG"});
  EXPECT_EQ(result.status, 11);
  EXPECT_NE(result.output.find("would show " + shown + "\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\n" + shown + ":1: headline of 31 columns"), std::string::npos);
  // Unescaped, the second half of the name would start a line of its own and read as a successful
  // check.
  EXPECT_EQ(result.output.find("\nA run would succeed."), std::string::npos);
  result = Run({"ORVO.CFG"});
  EXPECT_EQ(result.status, 11);
  EXPECT_EQ(result.errors, "orvo: " + shown + ":1: headline of 31 columns, more than 30\n");
  EXPECT_NE(result.output.find("The headline in x\\x0AA run would succeed.\\xFF.TXT is too long."),
            std::string::npos)
      << result.output;
}

TEST_F(CommandLineTest, UnknownOptionsGiveTheUsage) {
  OrvoResult result = Run({"--bogus", "ORVO.CFG"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "orvo: unknown option '--bogus'\nUsage: orvo [OPTION]... CONFIGFILE\nTry 'orvo --help' "
            "for more information.\n");
}

TEST_F(CommandLineTest, ItemsWrittenOnLinuxMakeTheSameBulletins) {
  // A board's folders are long; the item is UTF-8 with LF line ends, a tab
  // and no line end after its last line.
  news_ = "home/sysop/enigma-bbs/art/themes/luciano_blocktronics/news/";
  // The reference item is in CP437 with CRLF line ends: 0x82 is é and 0x84 is ä.
  AddItem("CAFE.TXT", "Caf\x82 night \x84 \"free\"\r\nCome by\t- bring friends.\r\nLast line.\r\n",
          20);
  WriteSettings({});
  ASSERT_EQ(Run({"ORVO.CFG"}).status, 0);
  const std::string ansi = dir_.Read("out/NEWS.ANS"), ascii = dir_.Read("out/NEWS.ASC");

  // Name and date are as before, so the text is the sole difference. The byte order mark must
  // vanish, the curly quotes become plain ones and the en dash a hyphen. The literal is split
  // where the next letter, C or f, would be read as a hex digit.
  AddItem("CAFE.TXT",
          "\xEF\xBB\xBF"
          "Caf\xC3\xA9 night \xC3\xA4 \xE2\x80\x9C"
          "free\xE2\x80\x9D\n"
          "Come by\t\xE2\x80\x93 bring friends.\nLast line.",
          20);
  OrvoResult result = Run({"ORVO.CFG"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(dir_.Read("out/NEWS.ANS"), ansi);
  EXPECT_EQ(dir_.Read("out/NEWS.ASC"), ascii);
}

}  // namespace
