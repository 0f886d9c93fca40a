// The text-mode video memory the editor draws into: pages of 80x25 cells,
// each cell a character (code page 437) in its low byte and an attribute in
// its high byte (bits 0-3 foreground, 4-6 background, 7 blink). Page 0 is
// what the display shows.
#ifndef ORVO_PC_VIDEO_MEMORY_H_
#define ORVO_PC_VIDEO_MEMORY_H_

#include <array>
#include <cstdint>
#include <vector>

enum class Adapter { kVga, kEga, kCga, kMonochrome };

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kPageCells = 2048;  // a page is 4096 bytes
inline constexpr int kVideoPages = 8;

struct VideoMemory {
  Adapter adapter = Adapter::kVga;
  // A colour adapter holds kVideoPages pages; a monochrome one a single page.
  std::vector<uint16_t> cells = std::vector<uint16_t>(kPageCells * kVideoPages, 0x0720);

  uint16_t Cell(int row, int column) const {  // page 0, 1-based
    return cells[(row - 1) * kScreenColumns + column - 1];
  }
  uint8_t Char(int row, int column) const { return Cell(row, column) & 0xFF; }
  uint8_t Attr(int row, int column) const { return Cell(row, column) >> 8; }
};

inline uint16_t MakeCell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(attribute << 8 | character);
}

#endif  // ORVO_PC_VIDEO_MEMORY_H_
