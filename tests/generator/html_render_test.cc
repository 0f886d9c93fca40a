// The web page as a browser draws it: a headless Chromium's screenshot of a
// small colour file's page, cell by cell against the screen read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generator/ansi_screen.h"
#include "generator/html_page.h"
#include "tests/support/png_picture.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

// The VGA palette in PC colour order.
constexpr Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xA8}, {0x00, 0xA8, 0x00}, {0x00, 0xA8, 0xA8},
    {0xA8, 0x00, 0x00}, {0xA8, 0x00, 0xA8}, {0xA8, 0x54, 0x00}, {0xA8, 0xA8, 0xA8},
    {0x54, 0x54, 0x54}, {0x54, 0x54, 0xFC}, {0x54, 0xFC, 0x54}, {0x54, 0xFC, 0xFC},
    {0xFC, 0x54, 0x54}, {0xFC, 0x54, 0xFC}, {0xFC, 0xFC, 0x54}, {0xFF, 0xFF, 0xFF},
};

// A mat line of one background across 79 columns, box characters, blocks,
// bright and dim colours on five backgrounds.
std::string ColourFile() {
  std::string file = "\x1b[0m\x1b[30;46m  NEWS" + std::string(73, ' ') + "\x1b[0m\r\n";
  file +=
      "\x1b[1;33;44m\xC9\xCD\xCD\xCD\xCD\xBB\x1b[0m \x1b[1;37;41m\xDB\xB2\xB1\xB0\x1b[0m "
      "\x1b[32mgreen\x1b[1;35m BRIGHT\x1b[0m\r\n";
  file += "\x1b[1;36;44m\xBA Box\xBA\x1b[0m \x1b[1;31;47m Red on grey \x1b[0m\r\n";
  file += "\x1b[1;33;44m\xC8\xCD\xCD\xCD\xCD\xBC\x1b[0;34;43m brown \x1b[0m\r\n";
  return file;
}

std::string Chromium() {
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    if (HaveProgram(name)) return name;
  }
  return "";
}

TEST(HtmlRenderTest, BrowserDrawsTheCellsColours) {
  const std::string browser = Chromium();
  if (browser.empty()) GTEST_SKIP() << "no Chromium to draw the page (Debian package chromium)";

  AnsiScreen screen;
  screen.Feed(ColourFile());
  const std::vector<ScreenRow> rows = screen.Finish();
  ASSERT_EQ(rows.size(), 4u);
  HtmlPageInfo info;
  info.title = "News";
  std::string page = HtmlStart(info);
  AppendHtmlRows(rows, &page);
  page += HtmlEnd(info);

  TempDir dir;
  dir.Write("page.html", page);
  const CommandResult shot = RunCommand(
      "timeout 120 " + browser +
      " --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1"
      " --no-first-run --disable-extensions --user-data-dir=" +
      ShellQuoted(dir.Path("profile")) +
      " --window-size=1000,160 --screenshot=" + ShellQuoted(dir.Path("shot.png")) + " " +
      ShellQuoted("file://" + dir.Path("page.html")) + " 2>&1");
  Picture picture;
  std::string problem;
  ASSERT_TRUE(ReadPng(dir.Path("shot.png"), &picture, &problem)) << problem << "\n" << shot.output;

  // The mat's cyan gives the grid: its top left, one row's height, and 79
  // columns' width.
  const Rgb mat = kPalette[3];
  int left = picture.width;
  int right = -1;
  int top = picture.height;
  int bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (Distance(picture.At(x, y), mat) != 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "no mat line in the screenshot";
  ASSERT_EQ(bottom - top + 1, 16) << "a row of 16px text at line height 1 is 16 pixels";
  const double column = (right - left + 1) / 79.0;
  ASSERT_GT(column, 6.0);
  ASSERT_LT(column, 12.0);

  std::string wrong;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const ScreenCell& cell = rows[r][c];
      const int cellLeft = left + static_cast<int>(std::ceil(c * column));
      const int cellRight = left + static_cast<int>(std::floor((c + 1) * column)) - 1;
      const int cellTop = top + static_cast<int>(r) * 16;
      const std::string where = "row " + std::to_string(r) + " column " + std::to_string(c);
      if (cell.ch == ' ') {
        const Rgb centre = picture.At(left + static_cast<int>((c + 0.5) * column), cellTop + 8);
        if (Distance(centre, kPalette[cell.bg]) > 2) wrong += where + ": not its background\n";
        continue;
      }
      // Glyphs are smoothed at their edges, so some pixel inside the cell
      // must be near the foreground colour.
      int nearest = 255;
      for (int y = cellTop + 1; y < cellTop + 15; ++y) {
        for (int x = cellLeft; x <= cellRight; ++x) {
          nearest = std::min(nearest, Distance(picture.At(x, y), kPalette[cell.fg]));
        }
      }
      if (nearest > 24) wrong += where + ": no pixel of its foreground\n";
    }
  }
  EXPECT_EQ(wrong, "") << "screenshot " << dir.Path("shot.png");
}

}  // namespace
