// --check and a run when the library a format is drawn with cannot be
// loaded: an empty libansilove.so.1 first on LD_LIBRARY_PATH is found and
// refused by the loader, as a missing or broken library is.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/orvo_runner.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

struct Ended {
  int status = -1;
  std::string output, errors;
};

class CheckLibraryTest : public ::testing::Test {
 protected:
  CheckLibraryTest() {
    dir_.MakeDir("news");
    dir_.MakeDir("out");
    dir_.Write("ORVO.CFG",
               FixtureSettingsFile({}, dir_.Path("news") + "/", dir_.Path("out") + "/"));
    dir_.Write("news/ITEM.TXT", "Picture news\r\nBody\r\n");
    dir_.Write("lib/libansilove.so.1", "");
  }

  // orvo `options` --also=png:out/news.png ORVO.CFG, the broken library
  // first when `broken`.
  Ended Run(const std::string& options, bool broken) const {
    const CommandResult result = RunCommand(
        "cd " + ShellQuoted(dir_.path()) + " && " +
        (broken ? "LD_LIBRARY_PATH=" + ShellQuoted(dir_.Path("lib")) + " " : std::string()) +
        ShellQuoted(ORVO_BINARY) + " " + options + " --also=png:out/news.png ORVO.CFG 2>" +
        ShellQuoted(dir_.Path("errors")));
    return {result.status, result.output, dir_.Read("errors")};
  }

  TempDir dir_;
};

TEST_F(CheckLibraryTest, ACheckNamesTheLibraryAndItsPackageAndEndsAsTheRunWould) {
  const std::string problem = dir_.Path("out/news.png") +
                              ": cannot draw the bulletin file: cannot load libansilove.so.1 "
                              "(from the package libansilove1): " +
                              dir_.Path("lib/libansilove.so.1") + ": ";
  const Ended check = Run("--check", true);
  EXPECT_EQ(check.status, 21);
  EXPECT_NE(check.output.find("\n" + problem), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("1 problem. A run would end with error 21.\n"), std::string::npos)
      << check.output;
  EXPECT_EQ(check.errors, "orvo: check: a run would end with error 21\n");

  const Ended run = Run("-q", true);
  EXPECT_EQ(run.status, 21);
  EXPECT_EQ(run.errors.rfind("orvo: " + problem, 0), 0u) << run.errors;
  EXPECT_FALSE(dir_.Exists("out/news.png"));

  // With the library the loader finds itself, both succeed.
  const Ended fine = Run("--check", false);
  EXPECT_EQ(fine.status, 0) << fine.output;
  EXPECT_NE(fine.output.find("A run would succeed."), std::string::npos) << fine.output;
  EXPECT_EQ(Run("-q", false).status, 0);
  EXPECT_TRUE(dir_.Exists("out/news.png"));
}

}  // namespace
