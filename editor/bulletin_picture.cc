/*
 * Builds the test pattern's eleven lines once, prints them in one colour, and holds the screen
 * rectangles that belong to each colour item. The rectangles are fixed screen coordinates of the
 * printed picture, so a change to its place or layout must be made in both.
 */
#include "editor/bulletin_picture.h"

#include "editor/palette.h"
#include "pc/screen.h"

namespace {

const std::string kEdge = "\xB3o\xB3";
const std::string kShade = "\xB1\xB1";

// The 67 columns between the edges, `text` starting at column `column`.
std::string Between(const std::string& text = {}, int column = 6) {
  // Column 6 is the first inside the edge, so column 12 is offset 6. The text must end within the
  // 67 columns, or the row grows and pushes the right edge out.
  std::string inside(67, ' ');
  inside.replace(static_cast<size_t>(column - 6), text.size(), text);
  return inside;
}

std::string Row(const std::string& inside, bool shadow) {
  return kEdge + inside + kEdge + (shadow ? kShade : "");
}

std::array<std::string, 11> BuildLines() {
  const std::string run(67, '\xC4');
  std::string title = Between();
  // Each piece is exactly as long as the stretch it replaces, which keeps the row 67 wide; offset
  // 2 is column 8.
  title.replace(2, 27, "\xFE\xDD Test Pattern For ORVO \xDE\xFE");  // columns 8-34
  title.replace(42, 22, "\xFE\xDD Dated 03-23-1990 \xDE\xFE");      // columns 48-69
  return {
      "\xDA\xC4\xC2" + run + "\xC2\xC4\xBF",
      Row(Between(), false),
      Row(title, true),
      Row(Between(), true),
      Row(Between("This format, TELETYPE, is currently the only format which", 12), true),
      Row(Between("makes use of alternating colors. Therefore, it is used as our", 8), true),
      Row(Between("test pattern. As you change colors, the screen will be updated", 8), true),
      Row(Between("to reflect these changes. WYSIWYG configuration!", 8), true),
      Row(Between(), true),
      "\xC0\xC4\xC1" + run + "\xC1\xC4\xD9" + kShade,
      "  " + std::string(73, '\xB1'),
  };
}

}  // namespace

const std::array<std::string, 11>& TestPatternLines() {
  static const std::array<std::string, 11> lines = BuildLines();
  return lines;
}

void DrawTestPattern(Pc& pc) {
  const auto& lines = TestPatternLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    PrintAt(pc, lines[i], kTestPatternTop + static_cast<int>(i), kTestPatternColumn,
            palette::kNormal);
  }
}

const std::vector<Rect>& ColorItemRegions(ColorItemId item) {
  // The item is the index, and each rectangle is top, left, bottom, right. Row 10 is cut around
  // the title and date: 6-7, 35-47 and 70-72 stay text.
  static const std::array<std::vector<Rect>, kColorItems> regions = {{
      // Text, odd rows.
      {{9, 6, 9, 72}, {11, 6, 11, 72}, {13, 6, 13, 72}, {15, 6, 15, 72}},
      // Text, even rows.
      {{12, 6, 12, 72},
       {14, 6, 14, 72},
       {16, 6, 16, 72},
       {10, 6, 10, 7},
       {10, 35, 10, 47},
       {10, 70, 10, 72}},
      // Title and date.
      {{10, 8, 10, 34}, {10, 48, 10, 69}},
      // Border.
      {{8, 3, 8, 75}, {17, 3, 17, 75}, {9, 3, 17, 5}, {9, 73, 17, 75}},
      // Mat.
      {{6, 1, 7, 79}, {18, 1, 20, 79}, {8, 1, 17, 2}, {8, 76, 17, 79}},
  }};
  return regions[item];
}
