// An item is read as its file is when it is read, whatever the listing saw
// of it a moment before: an item saved again in between (grown, shrunk,
// replaced by a rename) is never cut to its listed length or padded to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dos/dos.h"
#include "dos/dos_folder.h"
#include "generator/console.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/run_state.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReadNewsItemTest, AnItemSavedAgainSinceTheListingIsReadAsItIsNow) {
  const std::string listed = "Headline\r\nBody as listed\r\n";
  struct Case {
    const char* what;
    std::string now;
    bool renamed;  // saved under another name and renamed over the item
  };
  const Case cases[] = {
      {"unchanged", listed, false},
      {"grown", listed + "One more line\r\n", false},
      {"shrunk", "Headline\r\n", false},
      {"the same length, other bytes", "Headline\r\nBody as SAVED\r\n", false},
      {"renamed over, longer", listed + "And another\r\n", true},
      {"renamed over, shorter", "Short\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.MakeDir("out");
    dir.Write("news/ITEM.TXT", listed);
    dir.Write("ORVO.CFG", FixtureSettingsFile({}, dir.Path("news") + "/", dir.Path("out") + "/"));
    RunState run;
    run.settings.path = dir.Path("ORVO.CFG");
    Dos dos = MakeHostDos();
    Console silent;
    silent.hold = true;
    ASSERT_FALSE(LoadSettings(run.settings, dos, silent).Failed());
    ASSERT_FALSE(FindNewsItems(run.news, run.settings, dos, silent).Failed());
    if (c.renamed) {
      dir.Write("news/ITEM.NEW", c.now);
      ASSERT_EQ(std::rename(dir.Path("news/ITEM.NEW").c_str(), dir.Path("news/ITEM.TXT").c_str()),
                0);
    } else {
      dir.Write("news/ITEM.TXT", c.now);
    }
    run.item.number = 1;
    EXPECT_FALSE(ReadNewsItem(run.item, run.news, run.settings, dos).Failed());
    EXPECT_EQ(run.item.bytes, c.now);
    DosCloseFolder(run.news.folder);
    ReleaseSettings(run.settings, dos);
  }
}

}  // namespace
