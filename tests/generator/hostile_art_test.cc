// Mastheads and page codes that move the cursor far, and memory running out:
// whole runs of the built orvo with its address space limited, so that a
// run that grows with such a move fails instead of taking the machine's
// memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "tests/support/address_space.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

class HostileArtTest : public ::testing::Test {
 protected:
  HostileArtTest() {
    dir_.MakeDir("news");
    dir_.MakeDir("out");
    dir_.Write("news/ITEM.TXT", "Art news\r\nA masthead of the week\r\n");
    dir_.SetModified("news/ITEM.TXT", LocalTime(2026, 12, 1, 8, 0, 0));
  }
  void Settings(std::map<int, std::string> lines) {
    dir_.Write("ORVO.CFG", FixtureSettingsFile(std::move(lines), dir_.Path("news") + "/",
                                               dir_.Path("out") + "/"));
  }
  // orvo on the settings with `options`, in at most `bytes` of address
  // space; standard error is in `errors`.
  CommandResult Run(const std::string& options, size_t bytes) {
    return RunCommand("cd " + ShellQuoted(dir_.path()) + " && " + AddressSpaceLimit(bytes) +
                      "exec " + ShellQuoted(ORVO_BINARY) + " " + options + " ORVO.CFG 2>errors");
  }
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("out"))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
};

constexpr size_t kMegabyte = size_t{1} << 20;

// The rows of a page: the lines of its <pre>.
size_t PageRows(const std::string& page) {
  const size_t start = page.find("<pre class=\"o-screen\">\n");
  const size_t end = page.find("</pre>");
  if (start == std::string::npos || end == std::string::npos) return 0;
  return static_cast<size_t>(std::count(page.begin() + static_cast<std::ptrdiff_t>(start),
                                        page.begin() + static_cast<std::ptrdiff_t>(end), '\n')) -
         1;
}

uint32_t PngHeight(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return 0;
  uint32_t value = 0;
  for (size_t k = 20; k < 24; ++k) value = value << 8 | static_cast<unsigned char>(png[k]);
  return value;
}

// Each of these made a page or a picture of millions of rows (the last
// 1.5 GB of picture); in 512 MB each run succeeds, and the page and the
// picture have no more rows than the colour file has line ends, and 25.
TEST_F(HostileArtTest, FarMovesMakeAPageAndPictureOfTheFilesRows) {
  if (!AddressSpaceCanBeLimited())
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
  struct Case {
    const char* what;
    std::string masthead;
    std::string pageStop;  // empty: no page stop
    int scale;
  };
  const Case cases[] = {
      {"a masthead ESC[1000000000BX", "\x1b[1000000000BX", "", 1},
      {"a page stop ESC[5000000BX", "NONE", "\x1b[5000000BX", 1},
      {"a masthead ESC[30000BX at scale 2", "\x1b[30000BX", "", 2},
      {"a masthead of a row wrapped below 0 and up", "\x1b[2147483650H\x1b[5AX", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, std::string> lines = {{kAnsiMasthead, "NONE"}};
    if (c.masthead != "NONE") {
      dir_.Write("TOP.ANS", c.masthead);
      lines[kAnsiMasthead] = dir_.Path("TOP.ANS");
    }
    if (!c.pageStop.empty()) {
      lines[kPageStopOn] = "1";
      lines[kPageStopCode] = c.pageStop;
    }
    Settings(lines);
    const CommandResult run =
        Run("-q --also=html:out/news.html --also=png:out/news.png --png-scale=" +
                std::to_string(c.scale),
            512 * kMegabyte);
    ASSERT_EQ(run.status, 0) << dir_.Read("errors");
    const std::string color = dir_.Read("out/NEWS.ANS");
    const auto lineEnds = static_cast<size_t>(std::count(color.begin(), color.end(), '\n'));
    const size_t rows = PageRows(dir_.Read("out/news.html"));
    EXPECT_GT(rows, 0u);
    EXPECT_LE(rows, lineEnds + 25);
    EXPECT_EQ(PngHeight(dir_.Read("out/news.png")), rows * 16 * c.scale);
  }
}

// A run that still needs more than it may have: a page of 1.5 million rows,
// a picture of 30,000 rows at scale 2, each in 300 MB. The run ends with code
// 23, its report and its line on standard error; the old bulletin is kept,
// no new file is left behind, and no item is deleted.
TEST_F(HostileArtTest, MemoryRunningOutEndsTheRunWithCode23) {
  if (!AddressSpaceCanBeLimited())
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
  struct Case {
    const char* what;
    size_t lineEnds;
    std::string options;
  };
  const Case cases[] = {
      {"the page", 1500000, "--also=html:out/news.html"},
      {"the picture", 30000, "--also=png:out/news.png --png-scale=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("TOP.ANS", std::string(c.lineEnds, '\n') + "X");
    Settings({{kAnsiMasthead, dir_.Path("TOP.ANS")}, {kBulletinCount, "1"}});
    dir_.Write("out/NEWS.ANS", "old colour");
    dir_.Write("news/OLD.TXT", "Old news\r\n");
    dir_.SetModified("news/OLD.TXT", LocalTime(2026, 1, 1, 8, 0, 0));
    const CommandResult run = Run(c.options, 300 * kMegabyte);
    EXPECT_EQ(run.status, 23);
    EXPECT_EQ(dir_.Read("errors"), "orvo: " + dir_.Path("ORVO.CFG") + ": out of memory\n");
    const std::string report =
        OrvoErrorReport("Out of memory.\nClose other programs or give ORVO more memory.\n");
    EXPECT_TRUE(run.output.ends_with(report)) << run.output;
    EXPECT_EQ(OutputFiles(), std::vector<std::string>{"NEWS.ANS"});
    EXPECT_EQ(dir_.Read("out/NEWS.ANS"), "old colour");
    EXPECT_TRUE(dir_.Exists("news/OLD.TXT"));
  }
}

}  // namespace
