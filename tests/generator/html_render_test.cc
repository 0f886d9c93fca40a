// The web page as a browser draws it, scroll bars shown: a headless
// Chromium's screenshot of a small colour file's page, cell by cell against
// the screen read from it, and the box measured in windows of several widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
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

std::vector<ScreenRow> Screen(const std::string& colourFile) {
  AnsiScreen screen;
  screen.Feed(colourFile);
  return screen.Finish();
}

std::string Page(const std::vector<ScreenRow>& rows, bool fragment) {
  HtmlPageInfo info;
  info.title = "News";
  info.fragment = fragment;
  std::string page = HtmlStart(info);
  AppendHtmlRows(rows, &page);
  return page + HtmlEnd(info);
}

// Runs the browser on `file` in `dir` in a window `width` x `height` with
// `action` (a screenshot or the DOM); standard error goes to browser.log.
CommandResult RunBrowser(const std::string& browser, const TempDir& dir, const std::string& file,
                         int width, int height, const std::string& action) {
  return RunCommand("timeout 120 " + browser +
                    " --headless --no-sandbox --disable-gpu --force-device-scale-factor=1"
                    " --no-first-run --disable-extensions --user-data-dir=" +
                    ShellQuoted(dir.Path("profile")) + " --window-size=" + std::to_string(width) +
                    "," + std::to_string(height) + " " + action + " " +
                    ShellQuoted("file://" + dir.Path(file)) + " 2>" +
                    ShellQuoted(dir.Path("browser.log")));
}

class HtmlRenderCellsTest : public testing::TestWithParam<int> {};

// The page at full size and in a window where it is drawn smaller.
TEST_P(HtmlRenderCellsTest, BrowserDrawsTheCellsColours) {
  const std::string browser = Chromium();
  if (browser.empty()) GTEST_SKIP() << "no Chromium to draw the page (Debian package chromium)";
  const int window = GetParam();

  const std::vector<ScreenRow> rows = Screen(ColourFile());
  ASSERT_EQ(rows.size(), 4u);
  TempDir dir;
  dir.Write("page.html", Page(rows, false));
  RunBrowser(browser, dir, "page.html", window, 160,
             "--screenshot=" + ShellQuoted(dir.Path("shot.png")));
  Picture picture;
  std::string problem;
  ASSERT_TRUE(ReadPng(dir.Path("shot.png"), &picture, &problem)) << problem << "\n"
                                                                 << dir.Read("browser.log");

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
  // 16px text at line height 1 where 80 columns fit in the window, else a
  // whole number of pixels smaller.
  const int height = bottom - top + 1;
  if (window >= 1000) {
    ASSERT_EQ(height, 16);
  } else {
    ASSERT_GE(height, 13);
    ASSERT_LT(height, 16);
  }
  const double column = (right - left + 1) / 79.0;
  ASSERT_GT(column, height * 0.375);
  ASSERT_LT(column, height * 0.75);
  ASSERT_LE(left + 80 * column, window) << "the box is wider than the window";

  std::string wrong;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const ScreenCell& cell = rows[r][c];
      const int cellLeft = left + static_cast<int>(std::ceil(c * column));
      const int cellRight = left + static_cast<int>(std::floor((c + 1) * column)) - 1;
      const int cellTop = top + static_cast<int>(r) * height;
      const std::string where = "row " + std::to_string(r) + " column " + std::to_string(c);
      if (cell.ch == ' ') {
        const Rgb centre =
            picture.At(left + static_cast<int>((c + 0.5) * column), cellTop + height / 2);
        if (Distance(centre, kPalette[cell.bg]) > 2) wrong += where + ": not its background\n";
        continue;
      }
      // Glyphs are smoothed at their edges, so some pixel inside the cell
      // must be near the foreground colour. Drawn smaller, the columns fall
      // between pixels and thin strokes (the light shade's dots) are
      // smoothed into the background: nearer the foreground than halfway.
      const int near = height == 16 ? 24 : Distance(kPalette[cell.fg], kPalette[cell.bg]) / 2;
      int nearest = 255;
      for (int y = cellTop + 1; y < cellTop + height - 1; ++y) {
        for (int x = cellLeft; x <= cellRight; ++x) {
          nearest = std::min(nearest, Distance(picture.At(x, y), kPalette[cell.fg]));
        }
      }
      if (nearest > near) wrong += where + ": no pixel of its foreground\n";
    }
  }
  EXPECT_EQ(wrong, "") << "screenshot " << dir.Path("shot.png");
}

INSTANTIATE_TEST_SUITE_P(Windows, HtmlRenderCellsTest, testing::Values(1000, 700),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "px";
                         });

// Writes the box's and the page's scroll and client sizes and the box's
// font size into the DOM, for --dump-dom to show.
constexpr char kMeasureScript[] = R"(<script>
addEventListener('load', () => {
  const box = document.querySelector('pre');
  const page = document.scrollingElement;
  const out = document.createElement('output');
  out.id = 'measured';
  out.textContent = [box.scrollWidth, box.clientWidth, box.scrollHeight, box.clientHeight,
                     page.scrollWidth, page.clientWidth,
                     parseFloat(getComputedStyle(box).fontSize)].join(' ');
  document.body.append(out);
});
</script>
)";

struct Measured {
  int boxScrollWidth = -1;
  int boxClientWidth = -1;
  int boxScrollHeight = -1;
  int boxClientHeight = -1;
  int pageScrollWidth = -1;
  int pageClientWidth = -1;
  double fontSize = -1;
};

// The numbers the script wrote into the dumped DOM; false if there are none.
bool ReadMeasured(const std::string& dom, Measured* m) {
  const std::string start = "<output id=\"measured\">";
  const size_t at = dom.find(start);
  if (at == std::string::npos) return false;
  std::istringstream numbers(dom.substr(at + start.size()));
  numbers >> m->boxScrollWidth >> m->boxClientWidth >> m->boxScrollHeight >> m->boxClientHeight >>
      m->pageScrollWidth >> m->pageClientWidth >> m->fontSize;
  return !numbers.fail();
}

// The page of its own, or the fragment in a board's page of the plainest
// kind (the browser's default margins), with the script at the end.
std::string MeasuredPage(const std::vector<ScreenRow>& rows, bool fragment) {
  std::string page = Page(rows, fragment);
  if (!fragment) return page.insert(page.rfind("</body>"), kMeasureScript);
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<title>Board</title>\n</head>\n<body>\n<h1>Board</h1>\n" +
         page + kMeasureScript + "</body>\n</html>\n";
}

// Taller than the window, so that the page has its vertical scroll bar:
// the narrowest case for the box.
std::string TallColourFile() {
  std::string file;
  for (int k = 0; k < 10; ++k) file += ColourFile();
  return file + "\x1b[1;37;44m" + std::string(80, 'g');
}

// With the browser's scroll bars shown, a window from 700 pixels wide up
// shows the whole box with no scroll bar: the box has nothing to scroll and
// the page nothing sideways. Narrower, the box is no smaller than at 700
// and the page scrolls instead.
TEST(HtmlRenderTest, BoxNeverScrolls) {
  const std::string browser = Chromium();
  if (browser.empty()) GTEST_SKIP() << "no Chromium to draw the page (Debian package chromium)";
  const std::vector<ScreenRow> rows = Screen(TallColourFile());
  ASSERT_EQ(rows.size(), 41u);
  TempDir dir;
  for (bool fragment : {false, true}) {
    dir.Write("page.html", MeasuredPage(rows, fragment));
    double sizeAt700 = 0;
    for (int window : {1280, 800, 700, 600}) {
      SCOPED_TRACE((fragment ? "fragment, " : "page, ") + std::to_string(window) + " pixels");
      const CommandResult dom = RunBrowser(browser, dir, "page.html", window, 400,
                                           "--virtual-time-budget=5000 --dump-dom");
      Measured m;
      ASSERT_TRUE(ReadMeasured(dom.output, &m)) << dom.output << dir.Read("browser.log");
      EXPECT_LE(m.boxScrollWidth, m.boxClientWidth);
      EXPECT_LE(m.boxScrollHeight, m.boxClientHeight);
      EXPECT_GE(m.boxClientHeight, static_cast<int>(rows.size() * m.fontSize));
      if (window == 1280) {
        EXPECT_EQ(m.fontSize, 16) << "the cells as they are drawn at full size";
      }
      if (window == 700) sizeAt700 = m.fontSize;
      if (window < 700) {
        EXPECT_EQ(m.fontSize, sizeAt700) << "not the size it has at 700 pixels";
      }
      if (window >= 700) {
        EXPECT_LE(m.pageScrollWidth, m.pageClientWidth) << "the page scrolls sideways";
      } else {
        EXPECT_GT(m.pageScrollWidth, m.pageClientWidth) << "the page does not scroll sideways";
      }
    }
  }
}

}  // namespace
