// The built orvo binary on fixture folders, up to the end of news discovery:
// its whole output, its exit status and the news items left behind; and the
// items' ranks and date labels as discovery gives them, in process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "generator/news_discovery.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// Fills a news folder with items of chosen modification times, writes a settings file, runs orvo
// and compares its standard output, its status and what remains in the folders. The expected
// output is put together from the banner, the lines defined here and either the success ending or
// an error report. Ranking shows in a run through what it deletes, as a low BulletinCount leaves
// the newest items. Where that is not enough, Discover calls FindNewsItems in this process and
// returns the ranked names and date labels.
const std::string kRead = "Configuration file successfully read.\n";
const std::string kSorted = "Files sucessfully sorted.\n";

std::string Found(int n) {
  return "There were " + std::to_string(n) + " files found meeting criteria.\n";
}
// The wording stays plural for one file, and a run that deletes nothing has no such line at all.
std::string Deleted(int n) { return "There were " + std::to_string(n) + " old files deleted.\n"; }

class DiscoveryRunTest : public ::testing::Test {
 protected:
  // Items ITEM1.TXT (oldest) to ITEMn.TXT (newest), a day apart.
  void AddItems(int n) {
    // Higher numbers are newer, so the items left are those with the highest numbers: AddItems(5)
    // with a count of 3 leaves ITEM3 to ITEM5.
    for (int k = 1; k <= n; ++k)
      AddItem("ITEM" + std::to_string(k) + ".TXT", LocalTime(2026, 3, k, 9, 0, 0));
  }
  void AddItem(const std::string& name, time_t when) { AddItem(name, timespec{when, 0}); }
  void AddItem(const std::string& name, timespec when) {
    // A valid headline and body let a run get past discovery and through its bulletins. The date
    // comes after the write, which would change it.
    dir_.Write("news/" + name, "Headline\r\nBody\r\n");
    dir_.SetModified("news/" + name, when);
  }
  void WriteSettings(std::map<int, std::string> lines) {
    // emplace leaves a key alone that is already there, so the caller's lines win and these fill
    // the gaps. Plain assignment would undo a test's own paths and names.
    lines.emplace(kInputPath, dir_.Path("news") + "/");
    lines.emplace(kOutputPath, dir_.Path("out") + "/");
    lines.emplace(kInputExtension, "TXT");
    lines.emplace(kAnsiOutputName, "NEWS.ANS");
    lines.emplace(kAsciiOutputName, "NEWS.ASC");
    dir_.MakeDir("out");
    dir_.Write("ORVO.CFG", SettingsFile(lines));
  }
  // The file is written as ORVO.CFG but asked for in small letters, so these runs also rely on the
  // name being found in any case.
  OrvoResult Run() { return RunOrvoIn(dir_.path(), {"orvo.cfg"}); }
  // The items as FindNewsItems ranks them, with BulletinCount `count`.
  NewsItems Discover(int count) {
    RunSettings settings;
    settings.record.Field(kInputPath) = dir_.Path("news") + "/";
    settings.record.Field(kInputExtension) = "TXT";
    settings.SetNumber(kBulletinCount, static_cast<int16_t>(count));
    NewsItems news;
    Dos dos = MakeHostDos();
    Console silent;
    silent.hold = true;
    EXPECT_EQ(FindNewsItems(news, settings, dos, silent).code, RunError::kNone);
    // FindNewsItems leaves the folder open and the caller has to close it. What is returned is
    // good for its names and labels, no longer for its folder.
    DosCloseFolder(news.folder);
    return news;
  }
  std::set<std::string> FilesIn(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path(folder)))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::set<std::string> ItemsLeft() const { return FilesIn("news"); }

  TempDir dir_;
};

TEST_F(DiscoveryRunTest, NoArgumentAsksForTheSettingsFile) {
  OrvoResult result = RunOrvoIn(dir_.path(), {});
  EXPECT_EQ(result.output,
            OrvoBanner() +
                OrvoErrorReport("You failed to specify a configuration file name.\n"
                                "ORVO is invoked as \xE2\x96\xA0 ORVO filename.cfg \xE2\x96\xA0 "
                                "(path may be included).\n"));
  EXPECT_EQ(result.status, 1);
}

TEST_F(DiscoveryRunTest, MissingSettingsFile) {
  OrvoResult result = RunOrvoIn(dir_.path(), {"nothere.cfg"});
  EXPECT_EQ(result.output, OrvoBanner() + OrvoErrorReport("Unable to open configuration file.\n"
                                                          "Make sure that spelling and path are "
                                                          "given correctly.\n"));
  EXPECT_EQ(result.status, 2);
}

TEST_F(DiscoveryRunTest, NameIsFoundAsTypedFirstThenInAnyCase) {
  AddItems(2);
  WriteSettings({});
  // Neither orvo.cfg nor ORVO.CFG now matches the name on the disk exactly, so the first two are
  // found by ignoring case.
  std::filesystem::rename(dir_.Path("ORVO.CFG"), dir_.Path("Orvo.Cfg"));
  for (const char* name : {"orvo.cfg", "ORVO.CFG", "Orvo.Cfg"}) {
    OrvoResult result = RunOrvoIn(dir_.path(), {name});
    EXPECT_EQ(result.output, OrvoBanner() + kRead + Found(2) + kSorted + OrvoSuccessEnding())
        << name;
    EXPECT_EQ(result.status, 0);
  }
  // Beside a file of the same name in another case, the one typed is read.
  dir_.Write("ORVO.CFG", "not settings");
  // Status 0 shows that Orvo.Cfg was read, and 5 on the next line that ORVO.CFG was, since its
  // text is no settings file.
  EXPECT_EQ(RunOrvoIn(dir_.path(), {"Orvo.Cfg"}).status, 0);
  EXPECT_EQ(RunOrvoIn(dir_.path(), {"ORVO.CFG"}).status, 5);
  // Blanks are part of the name; a missing file is named as typed.
  OrvoResult result = RunOrvoIn(dir_.path(), {" Missing.cfg"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, "orvo: " + dir_.path() +
                               "/ Missing.cfg: cannot open the settings file: No such file or "
                               "directory\n");
  result = RunOrvoIn(dir_.path(), {"orvo.cfg", "b.cfg"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "orvo: extra operand 'b.cfg'\nUsage: orvo [OPTION]... CONFIGFILE\n"
            "Try 'orvo --help' for more information.\n");
}

TEST_F(DiscoveryRunTest, HelpAndVersionExitZero) {
  for (const char* option : {"--help", "--version"}) {
    OrvoResult result = RunOrvoIn(dir_.path(), {option});
    EXPECT_EQ(result.status, 0) << option;
    EXPECT_NE(result.output.find("orvo"), std::string::npos) << option;
  }
}

TEST_F(DiscoveryRunTest, DeletesTheOldestBeyondTheCount) {
  AddItems(5);
  WriteSettings({{kBulletinCount, "3"}});
  OrvoResult result = Run();
  EXPECT_EQ(result.output,
            OrvoBanner() + kRead + Found(5) + kSorted + Deleted(2) + OrvoSuccessEnding());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ItemsLeft(), (std::set<std::string>{"ITEM3.TXT", "ITEM4.TXT", "ITEM5.TXT"}));
}

TEST_F(DiscoveryRunTest, ACountThatReadsAsZeroIsRefused) {
  AddItems(3);
  WriteSettings({});
  dir_.Write("out/NEWS.ANS", "old colour");
  const std::string report = OrvoBanner() + kRead +
                             OrvoErrorReport(
                                 "Configuration file is incomplete or damaged.\n"
                                 "Line 29 of the configuration file holds a value out of range.\n");
  const std::string settings = dir_.Read("ORVO.CFG");
  const size_t line29 = settings.rfind("\r\n", settings.size() - 3) + 2;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"zero", settings.substr(0, line29) + "0\r\n"},
      {"empty", settings.substr(0, line29) + "\r\n"},
      {"blanks", settings.substr(0, line29) + "   \r\n"},
      {"a word", settings.substr(0, line29) + "ten\r\n"},
      {"below one half", settings.substr(0, line29) + "0.4\r\n"},
      {"a line inserted above", settings.substr(0, line29) + "\r\n" + settings.substr(line29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("ORVO.CFG", c.bytes);
    OrvoResult result = Run();
    EXPECT_EQ(result.output, report);
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(ItemsLeft().size(), 3u);
    // The old colour file is still alone: neither a plain file nor a temporary one was left.
    EXPECT_EQ(FilesIn("out"), std::set<std::string>{"NEWS.ANS"});
  }
}

TEST_F(DiscoveryRunTest, BothBulletinsInOneFileAreRefused) {
  AddItems(2);
  dir_.MakeDir("out");
  dir_.Write("out/NEWS.ANS", "old colour");
  ASSERT_EQ(symlink("NEWS.ANS", dir_.Path("out/LINK.ASC").c_str()), 0);
  const std::string report = OrvoBanner() + kRead +
                             OrvoErrorReport(
                                 "Configuration file is incomplete or damaged.\n"
                                 "Lines 3 and 4 of the configuration file name the same output "
                                 "file.\n");
  // The first four reach one file: by the same name, in other letters, through a link and through
  // "./". NEW.ANS is a different file and has to be accepted.
  for (const char* plain : {"NEWS.ANS", "news.ans", "LINK.ASC", "./NEWS.ANS", "NEW.ANS"}) {
    SCOPED_TRACE(plain);
    WriteSettings({{kAsciiOutputName, plain}, {kAnsiOutputName, "NEWS.ANS"}});
    OrvoResult result = Run();
    const bool same = std::string(plain) != "NEW.ANS";
    EXPECT_EQ(result.status, same ? 5 : 0);
    if (same) {
      EXPECT_EQ(result.output, report);
    }
    EXPECT_EQ(ItemsLeft().size(), 2u);
  }
  // Folders that are not there yet: the names alone tell.
  WriteSettings({{kOutputPath, dir_.Path("none") + "/"},
                 {kAnsiOutputName, "B.ANS"},
                 {kAsciiOutputName, "b.ans"}});
  // B.ANS and b.ans differ in case alone. Status 5 instead of 14 shows that this is found before
  // the missing folder is.
  EXPECT_EQ(Run().status, 5);
}

TEST_F(DiscoveryRunTest, CountAtOrAboveTheItemsDeletesNothing) {
  AddItems(3);
  for (const char* count : {"3", "10"}) {
    WriteSettings({{kBulletinCount, count}});
    OrvoResult result = Run();
    EXPECT_EQ(result.output, OrvoBanner() + kRead + Found(3) + kSorted + OrvoSuccessEnding());
    EXPECT_EQ(ItemsLeft().size(), 3u);
  }
}

TEST_F(DiscoveryRunTest, SortsByStampToTheSecond) {
  // Names in the opposite order of the stamps, so the directory order cannot pass for sorting.
  AddItem("A.TXT", LocalTime(2000, 1, 1, 0, 0, 0));
  // Two seconds is the smallest step a DOS stamp can show, so these are neighbours. A.TXT has the
  // latest date but the earliest time of day: comparing times without dates would make it the
  // oldest.
  AddItem("B.TXT", LocalTime(1999, 12, 31, 23, 59, 58));
  AddItem("C.TXT", LocalTime(1999, 12, 31, 23, 59, 56));
  AddItem("D.TXT", LocalTime(1999, 12, 31, 23, 59, 54));
  WriteSettings({{kBulletinCount, "3"}});
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(ItemsLeft(), (std::set<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
  WriteSettings({{kBulletinCount, "1"}});
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(ItemsLeft(), std::set<std::string>{"A.TXT"});
}

TEST_F(DiscoveryRunTest, RanksByTheWholeTimeThenByNameInByteOrder) {
  struct Item {
    const char* name;
    int seconds;  // after the case's base
    long nanoseconds;
  };
  struct Case {
    const char* what;
    time_t base;
    std::vector<Item> items;
    std::vector<std::string> ranked;
  };
  // An even second: the one after it has the same DOS stamp.
  const time_t base = LocalTime(2026, 3, 1, 9, 0, 0);
  // Equal times fall back to the name, compared as unsigned bytes: B is 0x42, a is 0x61 and \xE4
  // comes last, where signed bytes would put it first. DOS stamps begin in 1980, so the 1975 items
  // share one and their full times must order them: B is a day after A, C three seconds.
  const Case cases[] = {
      {"a second apart", base, {{"A.TXT", 0, 0}, {"B.TXT", 1, 0}}, {"B.TXT", "A.TXT"}},
      {"nanoseconds apart, and across a second",
       base,
       {{"A.TXT", 0, 0}, {"B.TXT", 0, 1}, {"C.TXT", 0, 999999999}, {"D.TXT", 1, 0}},
       {"D.TXT", "C.TXT", "B.TXT", "A.TXT"}},
      {"equal times",
       base,
       {{"b.txt", 0, 0}, {"\xE4.TXT", 0, 0}, {"C.TXT", 0, 0}, {"B.TXT", 0, 0}, {"a.txt", 0, 0}},
       {"B.TXT", "C.TXT", "a.txt", "b.txt", "\xE4.TXT"}},
      {"ties among newer and older items",
       base,
       {{"Z.TXT", 5, 0}, {"B.TXT", 0, 0}, {"N.TXT", 9, 0}, {"M.TXT", 5, 0}, {"A.TXT", 0, 0}},
       {"N.TXT", "M.TXT", "Z.TXT", "A.TXT", "B.TXT"}},
      {"before 1980, all one DOS stamp",
       LocalTime(1975, 6, 1, 12, 0, 0),
       {{"A.TXT", 0, 0}, {"B.TXT", 86400, 0}, {"C.TXT", 3, 0}},
       {"B.TXT", "C.TXT", "A.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Items of the case before would be ranked along with the new ones. AddItem brings the folder
    // back.
    std::filesystem::remove_all(dir_.Path("news"));
    for (const Item& item : c.items)
      AddItem(item.name, timespec{c.base + item.seconds, item.nanoseconds});
    NewsItems news = Discover(static_cast<int>(c.items.size()));
    EXPECT_EQ(news.names, c.ranked);
  }
}

TEST_F(DiscoveryRunTest, DateLabelsComeFromTheDosStampOfTheItemsKept) {
  AddItem("NEW.TXT", LocalTime(2026, 3, 1, 0, 0, 0));
  // One nanosecond before midnight still belongs to 28 February: the fraction must not be rounded
  // up.
  AddItem("EVE.TXT", timespec{LocalTime(2026, 2, 28, 23, 59, 59), 999999999});
  AddItem("OLD.TXT", LocalTime(1975, 6, 1, 12, 0, 0));  // clamped to the first DOS day
  EXPECT_EQ(Discover(3).dateText,
            (std::vector<std::string>{"Dated 03-01-2026", "Dated 02-28-2026", "Dated 01-01-1980"}));
  // With a count of 2 the names still list all three items, but the labels stop at two. An index
  // that is valid for names can be out of range for dateText.
  const NewsItems kept = Discover(2);
  EXPECT_EQ(kept.names, (std::vector<std::string>{"NEW.TXT", "EVE.TXT", "OLD.TXT"}));
  EXPECT_EQ(kept.dateText, (std::vector<std::string>{"Dated 03-01-2026", "Dated 02-28-2026"}));
}

TEST_F(DiscoveryRunTest, DeletesTheOldestByTheWholeTimeThenTheNameLastInByteOrder) {
  const time_t base = LocalTime(2026, 3, 1, 9, 0, 0);
  for (const char* name : {"b.txt", "A.TXT", "B.TXT"}) AddItem(name, base);
  AddItem("NEW.TXT", timespec{base, 1});
  struct Step {
    const char* count;
    std::set<std::string> left;
  };
  // The order matters, as a step starts with the items the one before left. NEW.TXT is a
  // nanosecond newer and stays; among the equal ones the last in byte order goes first: b.txt
  // (0x62), then B.TXT (0x42), then A.TXT (0x41).
  const Step steps[] = {
      {"3", {"A.TXT", "B.TXT", "NEW.TXT"}},
      {"2", {"A.TXT", "NEW.TXT"}},
      {"1", {"NEW.TXT"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.count);
    WriteSettings({{kBulletinCount, step.count}});
    EXPECT_EQ(Run().status, 0);
    EXPECT_EQ(ItemsLeft(), step.left);
  }
}

TEST_F(DiscoveryRunTest, OnlyItemsWithTheExtensionCount) {
  AddItems(3);
  dir_.Write("news/NOTES.DOC", "x\r\n");
  dir_.Write("news/.HIDDEN.TXT", "x\r\n");
  dir_.MakeDir("news/SUB.TXT");
  // With a count of 1, an entry counted by mistake would change the numbers or be deleted. Another
  // extension, a leading dot and a folder must all keep an entry out.
  WriteSettings({{kBulletinCount, "1"}});
  EXPECT_EQ(Run().output,
            OrvoBanner() + kRead + Found(3) + kSorted + Deleted(2) + OrvoSuccessEnding());
  EXPECT_EQ(ItemsLeft(),
            (std::set<std::string>{".HIDDEN.TXT", "ITEM3.TXT", "NOTES.DOC", "SUB.TXT"}));
}

TEST_F(DiscoveryRunTest, NamesDosCannotTakeWholeAreNeverActedOn) {
  // A backslash in a host name would read as a directory separator.
  dir_.MakeDir("news/sub");
  dir_.Write("news/sub/x.txt", "keep\r\n");
  // Read as a DOS path, this name would mean x.txt in the folder sub, the file written above. It
  // is not among the 2 items found, so neither file is deleted.
  AddItem("sub\\x.txt", LocalTime(2026, 3, 1, 9, 0, 0));
  AddItems(2);
  WriteSettings({{kBulletinCount, "1"}});
  EXPECT_EQ(Run().output,
            OrvoBanner() + kRead + Found(2) + kSorted + Deleted(1) + OrvoSuccessEnding());
  EXPECT_TRUE(dir_.Exists("news/sub/x.txt"));
  EXPECT_TRUE(dir_.Exists("news/sub\\x.txt"));

  // Path and name beyond the longest name the host takes (the path made
  // long with "./" steps): the name would be cut to one that may be another
  // file's; nothing is deleted.
  const std::string stem(20, 'a');
  // The path is asked for at 20 bytes below the limit, so path and stem fill it, while the item's
  // name is 6 bytes longer. Cut at the limit, it would name the file that is not an item.
  const std::string inputPath = LongNameOf(dir_.Path("news"), kDosNameLimit - stem.size());
  dir_.Write("news/" + stem, "not an item\r\n");
  AddItem(stem + "zz.txt", LocalTime(2026, 3, 1, 9, 0, 0));
  WriteSettings({{kBulletinCount, "1"}, {kInputPath, inputPath}});
  OrvoResult result = Run();
  // The item is older than ITEM2.TXT and so surplus; the run must end with the deletion error
  // rather than use a shortened name.
  EXPECT_EQ(result.status, 7);
  EXPECT_TRUE(dir_.Exists("news/" + stem));
}

TEST_F(DiscoveryRunTest, ASettingsFileFarTooBigIsDamaged) {
  AddItems(1);
  WriteSettings({});
  // The settings themselves are complete, so the size alone must cause the refusal.
  dir_.Write("ORVO.CFG", dir_.Read("ORVO.CFG") + std::string(32767, ' '));
  EXPECT_EQ(Run().status, 5);
}

TEST_F(DiscoveryRunTest, NoMatchingItems) {
  // No item was added that would have created the folder; this case is about an empty one.
  dir_.MakeDir("news");
  WriteSettings({});
  OrvoResult result = Run();
  EXPECT_EQ(result.output, OrvoBanner() + kRead +
                               OrvoErrorReport("No files to process in given extension and path.\n"
                                               "Check the path and run ORVOCFG.EXE once again.\n"));
  EXPECT_EQ(result.status, 4);
}

TEST_F(DiscoveryRunTest, ReadOnlySurplusItemStopsTheDeletion) {
  AddItems(5);
  // ITEM1 to ITEM3 are surplus and the read-only one is the middle one, so a run that noticed it
  // while deleting could already have lost a neighbour.
  dir_.SetReadOnly("news/ITEM2.TXT");
  WriteSettings({{kBulletinCount, "2"}});
  OrvoResult result = Run();
  EXPECT_EQ(result.output,
            OrvoBanner() + kRead + Found(5) + kSorted +
                OrvoErrorReport("Unable to delete old data files.\n"
                                "Insure that the READ-ONLY flag is not set on these files.\n"));
  EXPECT_EQ(result.status, 7);
  // Found before anything is deleted or written.
  EXPECT_EQ(ItemsLeft().size(), 5u);
  EXPECT_EQ(FilesIn("out"), std::set<std::string>{});
}

// An old item that is a link is deleted itself: its folder decides, not
// its target's mode, and the target stays.
TEST_F(DiscoveryRunTest, AnOldItemThatIsALinkGoesItself) {
  AddItems(3);
  std::filesystem::remove(dir_.Path("news/ITEM1.TXT"));
  dir_.Write("real/OLD.TXT", "Headline\r\nBody\r\n");
  dir_.SetModified("real/OLD.TXT", LocalTime(2026, 3, 1, 9, 0, 0));
  dir_.SetReadOnly("real/OLD.TXT");
  ASSERT_EQ(symlink("../real/OLD.TXT", dir_.Path("news/ITEM1.TXT").c_str()), 0);
  WriteSettings({{kBulletinCount, "2"}});
  // The check comes first, as the real run removes the link. It must not take the target's
  // read-only mode for a problem.
  EXPECT_EQ(RunOrvoIn(dir_.path(), {"--check", "orvo.cfg"}).status, 0);
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(ItemsLeft(), (std::set<std::string>{"ITEM2.TXT", "ITEM3.TXT"}));
  EXPECT_TRUE(dir_.Exists("real/OLD.TXT"));
}

// A run that fails deletes nothing: the items beyond the count stay until a
// run has put its bulletins in place.
TEST_F(DiscoveryRunTest, AFailedRunDeletesNothing) {
  AddItems(5);
  dir_.Write("news/ITEM5.TXT", "A headline far longer than thirty columns\r\n");
  // The write above changed the date. ITEM5 has to be one of the two newest again, so that it
  // becomes a bulletin and its headline of 41 columns fails the run.
  dir_.SetModified("news/ITEM5.TXT", LocalTime(2026, 3, 5, 9, 0, 0));
  WriteSettings({{kBulletinCount, "2"}});
  dir_.Write("out/NEWS.ANS", "old colour");
  EXPECT_EQ(Run().status, 11);
  EXPECT_EQ(ItemsLeft().size(), 5u);
  EXPECT_EQ(dir_.Read("out/NEWS.ANS"), "old colour");
  // The sysop removes the bad item: the next run shows the two newest left.
  std::filesystem::remove(dir_.Path("news/ITEM5.TXT"));
  // Four items remain and two are kept, so ITEM1 and ITEM2 go now.
  EXPECT_EQ(Run().status, 0);
  EXPECT_EQ(ItemsLeft(), (std::set<std::string>{"ITEM3.TXT", "ITEM4.TXT"}));
}

TEST_F(DiscoveryRunTest, DamagedSettingsAreRejectedBeforeAnythingIsTouched) {
  AddItems(3);
  const std::string complete =
      SettingsFile({{kInputPath, dir_.Path("news") + "/"}, {kInputExtension, "TXT"}});
  const std::string incomplete =
      "Configuration file is incomplete or damaged.\n"
      "Re-run ORVOCFG and save the configuration again.\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // A file with lines missing gets the general advice, a bad value the number of its line. The
  // second case looks for the line end before the final one and cuts off all that follows it,
  // which is the last line.
  const Case cases[] = {
      {"empty file", "", incomplete},
      {"a line missing", complete.substr(0, complete.rfind('\n', complete.size() - 2) + 1),
       incomplete},
      {"LF line ends", "4\n0\n", incomplete},
      {"layout mode 7", SettingsFile({{kInputPath, dir_.Path("news") + "/"}, {kLayoutMode, "7"}}),
       "Configuration file is incomplete or damaged.\n"
       "Line 1 of the configuration file holds a value out of range.\n"},
      {"background 8", SettingsFile({{kOddRowBg, "8"}}),
       "Configuration file is incomplete or damaged.\n"
       "Line 17 of the configuration file holds a value out of range.\n"},
      {"negative count", SettingsFile({{kBulletinCount, "-1"}}),
       "Configuration file is incomplete or damaged.\n"
       "Line 29 of the configuration file holds a value out of range.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("ORVO.CFG", c.bytes);
    OrvoResult result = Run();
    // The line saying the file was read appears even for an empty file, as it is printed before
    // the contents are judged.
    EXPECT_EQ(result.output, OrvoBanner() + kRead + OrvoErrorReport(c.message));
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(ItemsLeft().size(), 3u);
  }
}

TEST_F(DiscoveryRunTest, SettingsFileThatIsADirectoryCannotBeOpened) {
  // An entry of the right name exists, yet the status is 2, as for a missing file, and not 5 for
  // damaged contents.
  dir_.MakeDir("ORVO.CFG");
  EXPECT_EQ(Run().status, 2);
}

}  // namespace
