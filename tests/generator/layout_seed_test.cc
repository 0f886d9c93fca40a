// --layout-seed=news: the rotating layouts drawn from the news items that
// become bulletins, so that the same news makes the same files whatever the
// clock shows, and other news may be drawn otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "generator/ansi_colors.h"
#include "generator/console.h"
#include "generator/layout_select.h"
#include "generator/run_driver.h"
#include "tests/support/fake_clock.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

struct Listed {
  std::string name;
  uint64_t size;
  int64_t time;  // nanoseconds since 1970
};

// The items as the listing keeps them, every one of them becoming a
// bulletin unless `kept` says fewer.
NewsItems ItemsOf(const std::vector<Listed>& items, size_t kept = SIZE_MAX) {
  NewsItems news;
  for (const Listed& item : items) {
    news.names.push_back(item.name);
    if (news.listedSizes.size() == kept) continue;
    news.listedSizes.push_back(item.size);
    news.listedTimes.push_back(item.time);
  }
  news.filesFound = static_cast<int>(items.size());
  return news;
}

const std::vector<Listed> kItems = {{"WELCOME.TXT", 37, 1795000000123456789},
                                    {"NEWS.TXT", 4096, 1794999999000000000}};

TEST(NewsSeedTest, IsFnv1aOfTheKeptItemsAlone) {
  // Pinned values: FNV-1a's offset basis for no items, and the hash of
  // kItems worked out apart from this code.
  EXPECT_EQ(NewsSeed(ItemsOf({})), 0xcbf29ce484222325u);
  EXPECT_EQ(NewsSeed(ItemsOf(kItems)), 0x4691532e971ef2e6u);
  // An item beyond the count is deleted, not shown: it does not count.
  std::vector<Listed> surplus = kItems;
  surplus.push_back({"OLD.TXT", 5, 1});
  EXPECT_EQ(NewsSeed(ItemsOf(surplus, 2)), NewsSeed(ItemsOf(kItems)));
}

TEST(NewsSeedTest, AnyChangeOfAKeptItemChangesIt) {
  const uint64_t before = NewsSeed(ItemsOf(kItems));
  auto changed = [](auto change) {
    std::vector<Listed> items = kItems;
    change(items);
    return items;
  };
  const std::vector<Listed> cases[] = {
      changed([](auto& items) { items[1].name = "NEWS2.TXT"; }),
      changed([](auto& items) { items[0].name = "welcome.txt"; }),
      changed([](auto& items) { items[0].size += 1; }),
      changed([](auto& items) { items[1].time += 1; }),  // a nanosecond later
      changed([](auto& items) {
        items.push_back({"MORE.TXT", 1, 1});
      }),
      changed([](auto& items) { items.pop_back(); }),
      changed([](auto& items) { std::swap(items[0], items[1]); }),
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(NewsSeed(ItemsOf(cases[k])), before);
  }
}

// The first bulletins' layouts of a run in `mode` on `news`.
std::vector<int> LayoutsDrawn(int mode, const NewsItems& news, unsigned clockSeed) {
  RunState run;
  run.settings.SetNumber(kLayoutMode, static_cast<int16_t>(mode));
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);
  run.layout.random.seed(clockSeed);
  run.layout.seed = LayoutSeed::kNews;
  SeedLayoutDraws(run.layout, news);
  std::vector<int> layouts;
  for (int b = 1; b <= 4; ++b) {
    SelectLayout(run.layout, run.settings, b);
    layouts.push_back(run.layout.choice.current);
  }
  return layouts;
}

TEST(NewsSeedTest, OtherNewsComesUpInEveryLayout) {
  for (int mode = 4; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    std::set<int> first;
    for (int64_t time = 0; time < 12; ++time) {
      const NewsItems news = ItemsOf({{"WELCOME.TXT", 37, time}, {"NEWS.TXT", 4096, 0}});
      const std::vector<int> layouts = LayoutsDrawn(mode, news, 0);
      EXPECT_EQ(layouts, LayoutsDrawn(mode, news, 59)) << "the clock's seed is not used";
      first.insert(layouts.front());
    }
    EXPECT_EQ(first, (std::set<int>{1, 2, 3}));
  }
}

TEST(NewsSeedTest, TheClockSeedStaysUnlessNewsIsAsked) {
  RunLayout layout;
  layout.random.seed(17);
  SeedLayoutDraws(layout, ItemsOf(kItems));
  std::mt19937 clock(17);
  EXPECT_EQ(layout.random(), clock());
}

// Whole runs on one folder, the fake clock at another second each time.
class LayoutSeedRunTest : public ::testing::Test {
 protected:
  LayoutSeedRunTest() {
    dir_.MakeDir("out");
    AddItem("WELCOME.TXT", "Welcome to the board\r\nWe moved this week.\r\n", 20);
    AddItem("HOURS.TXT", "New hours\r\nOpen all night.\r\n", 19);
    AddItem("FILES.TXT", "New files\r\nThree new games.\r\n", 18);
  }
  void AddItem(const std::string& name, const std::string& text, int day) {
    dir_.Write("news/" + name, text);
    dir_.SetModified("news/" + name, LocalTime(2026, 12, day, 12, 0, 0));
  }

  // A run in `mode` with the clock at `seconds`; the colour file's bytes.
  std::string Run(LayoutSeed seed, int mode, int seconds) {
    dir_.Write("ORVO.CFG", FixtureSettingsFile({{kLayoutMode, std::to_string(mode)}},
                                               dir_.Path("news") + "/", dir_.Path("out") + "/"));
    Dos dos = MakeHostDos();
    dos.drives[2]->currentDir = SplitHostPath(dir_.path());
    Console console;
    console.hold = true;
    RunState run;
    run.settings.path = "ORVO.CFG";
    run.layout.seed = seed;
    FakeClock clock;
    clock.timeOfDay.seconds = seconds;
    EXPECT_EQ(RunOrvo(run, dos, console, clock), RunError::kNone) << console.held;
    return dir_.Read("out/NEWS.ANS");
  }
  int64_t Modified(const std::string& relative) const {
    struct stat info {};
    EXPECT_EQ(stat(dir_.Path(relative).c_str(), &info), 0);
    return info.st_mtim.tv_sec;
  }

  TempDir dir_;
};

TEST_F(LayoutSeedRunTest, TheSameNewsWritesTheSameFileWhateverTheSecond) {
  const time_t old = LocalTime(2026, 1, 1, 0, 0, 0);
  for (int mode = 4; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    std::set<std::string> byClock;
    for (int seconds = 0; seconds < 6; ++seconds)
      byClock.insert(Run(LayoutSeed::kClock, mode, seconds));
    EXPECT_GT(byClock.size(), 1u) << "the seconds drew the same layouts: no test";

    const std::string first = Run(LayoutSeed::kNews, mode, 0);
    dir_.SetModified("out/NEWS.ANS", old);
    dir_.SetModified("out/NEWS.ASC", old);
    for (int seconds = 1; seconds < 6; ++seconds) {
      EXPECT_EQ(Run(LayoutSeed::kNews, mode, seconds), first) << seconds;
    }
    // Unchanged files are left alone, their times too.
    EXPECT_EQ(Modified("out/NEWS.ANS"), old);
    EXPECT_EQ(Modified("out/NEWS.ASC"), old);
  }
}

TEST(LayoutSeedOptionTest, ABadValueIsAUsageErrorThatListsTheValidOnes) {
  TempDir dir;
  const OrvoResult result = RunOrvoIn(dir.path(), {"--layout-seed=time", "ORVO.CFG"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors.substr(0, result.errors.find('\n')),
            "orvo: bad value 'time' for option '--layout-seed' (valid: clock, news)");
}

}  // namespace
