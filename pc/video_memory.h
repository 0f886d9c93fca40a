// The text-mode video memory the editor draws into and the display shows:
// 80x25 cells, each a character (code page 437) in its low byte and an
// attribute in its high byte (bits 0-3 foreground, 4-6 background, 7 blink).
#ifndef ORVO_PC_VIDEO_MEMORY_H_
#define ORVO_PC_VIDEO_MEMORY_H_

#include <array>
#include <cstdint>
#include <vector>

// What the terminal shows: 16 colours or more, 8, or none.
enum class Adapter { kVga, kEga, kMonochrome };

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

struct VideoMemory {
  Adapter adapter = Adapter::kVga;
  std::vector<uint16_t> cells = std::vector<uint16_t>(kScreenCells, 0x0720);

  uint16_t Cell(int row, int column) const {  // 1-based
    return cells[(row - 1) * kScreenColumns + column - 1];
  }
  uint8_t Char(int row, int column) const { return Cell(row, column) & 0xFF; }
  uint8_t Attr(int row, int column) const { return Cell(row, column) >> 8; }
};

inline uint16_t MakeCell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(attribute << 8 | character);
}

#endif  // ORVO_PC_VIDEO_MEMORY_H_
