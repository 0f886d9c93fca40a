// Reads that fail or end early, of the settings file and of a news item:
// each has its own code and reason, and nothing has been replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dos/host_files.h"
#include "tests/support/faulty_files.h"
#include "tests/support/orvo_in_process.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReadFailuresTest, EachReadHasItsCodeAndReason) {
  TempDir dir;
  dir.MakeDir("out");
  dir.Write("news/ITEM.TXT", "Headline\r\nBody line\r\n");
  dir.Write("ORVO.CFG", FixtureSettingsFile({}, dir.Path("news") + "/", dir.Path("out") + "/"));
  dir.Write("out/NEWS.ANS", "old colour");
  ASSERT_EQ(RunOrvoInProcess(dir.path(), "ORVO.CFG").status, 0);
  const std::string settings = dir.Path("ORVO.CFG"), item = dir.Path("news/ITEM.TXT");

  struct Case {
    int read;   // which read call, from 1: the settings file's, then the item's
    bool ends;  // the read finds the end of the file early instead of failing
    int status;
    std::string errors;
  };
  const std::string eio = std::strerror(EIO);
  const Case cases[] = {
      {1, false, 3, "orvo: " + settings + ": cannot read the settings file: " + eio + "\n"},
      {1, true, 6, "orvo: " + settings + ": the settings file was read short\n"},
      {2, false, 10, "orvo: " + item + ": cannot read the news item: " + eio + "\n"},
      // An item is what arrived of it: here nothing, so it has no headline.
      {2, true, 12,
       "orvo: " + item + ":1: no headline: the item is empty or starts with an empty line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    dir.Write("out/NEWS.ANS", "old colour");
    FaultyFiles disk;
    if (c.ends) {
      disk.CutShort(HostCall::kRead, c.read, 0);
    } else {
      disk.FailCall(HostCall::kRead, c.read, EIO);
    }
    OrvoResult result = RunOrvoInProcess(dir.path(), "ORVO.CFG", disk);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(dir.Read("out/NEWS.ANS"), "old colour");
    EXPECT_TRUE(dir.Exists("news/ITEM.TXT"));
  }
}

}  // namespace
