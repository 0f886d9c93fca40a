#include "terminal/screen_fit.h"

#include <cstdint>

namespace {

// The row given up when none shows nothing: blank on the editor's screen.
constexpr int kUsualLeftOutRow = 22;

// A character that leaves its cell blank: NUL, the space and the
// non-breaking space 255, or any character in its background colour.
bool CellShowsNothing(uint16_t cell) {
  const uint8_t character = cell & 0xFF;
  const uint8_t attribute = cell >> 8;
  const int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
  return character == 0x00 || character == 0x20 || character == 0xFF || foreground == background;
}

int Background(uint16_t cell) { return (cell >> 12) & 0x07; }

}  // namespace

bool RowShowsNothing(const VideoMemory& video, int row) {
  const int background = Background(video.Cell(row, 1));
  for (int column = 1; column <= kScreenColumns; ++column) {
    const uint16_t cell = video.Cell(row, column);
    if (!CellShowsNothing(cell) || Background(cell) != background) return false;
  }
  return true;
}

int LeftOutRow(const VideoMemory& video, const TextCursor& cursor, int terminalRows) {
  if (terminalRows >= kScreenRows) return 0;
  for (int row = kScreenRows; row >= 1; --row) {
    if (cursor.visible && cursor.row == row) continue;
    if (RowShowsNothing(video, row)) return row;
  }
  return kUsualLeftOutRow;
}
