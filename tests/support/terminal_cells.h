// What a plain ANSI terminal of 80 columns shows of the bytes it receives,
// cell by cell: the reference the boards' display models are compared with.
#ifndef ORVO_TESTS_SUPPORT_TERMINAL_CELLS_H_
#define ORVO_TESTS_SUPPORT_TERMINAL_CELLS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A cell's character and its PC attribute: foreground 0-15 in the low
// nibble, background 0-7 above it, 0x80 for blinking. A cell never written
// has character 0.
struct TerminalCell {
  unsigned char ch = 0;
  uint8_t attr = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

using TerminalRow = std::vector<TerminalCell>;

// The screens the bytes show: a new one at each clear screen (ESC[2J, or
// byte 12 as BBS terminals take it), which also sends the cursor home. Rows
// grow downwards without scrolling.
using TerminalPages = std::vector<std::vector<TerminalRow>>;

inline constexpr int kTerminalColumns = 80;

// Reads text, CR, LF, byte 12 and the sequences ESC[...m (0 normal, 1 bold,
// 5 blink, 22, 25, 30-37, 39, 40-47, 49) and ESC[2J; other sequences and
// control bytes show nothing. A character after column 80 goes on the next
// row.
TerminalPages TerminalCells(std::string_view bytes);

// The sequence that sets `attr` whatever was set before.
std::string AttributeSequence(uint8_t attr);

// The cells in which two readings differ (a cell only one has counts too).
size_t CellsThatDiffer(const TerminalPages& a, const TerminalPages& b);

#endif  // ORVO_TESTS_SUPPORT_TERMINAL_CELLS_H_
