#include "tests/support/terminal_cells.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// ANSI colour numbers (red 1, blue 4) to the PC's (blue 1, red 4) and back:
// the same table both ways.
constexpr std::array<uint8_t, 8> kPcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

struct Terminal {
  TerminalPages pages{1};
  size_t row = 0, column = 0;
  uint8_t fg = 7, bg = 0;  // ANSI numbers
  bool bold = false, blink = false;

  uint8_t Attr() const {
    return static_cast<uint8_t>(kPcOfAnsi[fg] | (bold ? 8 : 0) | kPcOfAnsi[bg] << 4 |
                                (blink ? 0x80 : 0));
  }

  void Put(unsigned char ch) {
    if (column == kTerminalColumns) {
      ++row;
      column = 0;
    }
    std::vector<TerminalRow>& rows = pages.back();
    if (rows.size() <= row) rows.resize(row + 1, TerminalRow(kTerminalColumns));
    rows[row][column++] = {ch, Attr()};
  }

  void Clear() {
    pages.emplace_back();
    row = column = 0;
  }

  void Graphics(int p) {
    if (p == 0) {
      fg = 7;
      bg = 0;
      bold = blink = false;
    } else if (p == 1 || p == 22) {
      bold = p == 1;
    } else if (p == 5 || p == 25) {
      blink = p == 5;
    } else if (p >= 30 && p <= 37) {
      fg = static_cast<uint8_t>(p - 30);
    } else if (p == 39) {
      fg = 7;
    } else if (p >= 40 && p <= 47) {
      bg = static_cast<uint8_t>(p - 40);
    } else if (p == 49) {
      bg = 0;
    }
  }

  // The sequence's parameters (digits and ';') and its final byte.
  void Perform(std::string_view parameters, char final) {
    if (final == 'J') {
      if (parameters == "2") Clear();
      return;
    }
    if (final != 'm') return;
    size_t start = 0;
    while (true) {
      const size_t end = std::min(parameters.find(';', start), parameters.size());
      Graphics(std::atoi(std::string(parameters.substr(start, end - start)).c_str()));
      if (end == parameters.size()) break;
      start = end + 1;
    }
  }
};

}  // namespace

TerminalPages TerminalCells(std::string_view bytes) {
  Terminal t;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = i + 2;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
      if (end == bytes.size()) break;
      t.Perform(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end;
    } else if (c == '\r') {
      t.column = 0;
    } else if (c == '\n') {
      ++t.row;
    } else if (c == 12) {
      t.Clear();
    } else if (c >= 32) {
      t.Put(c);
    }
  }
  return t.pages;
}

std::string AttributeSequence(uint8_t attr) {
  std::string seq = "\x1b[0;";
  if (attr & 8) seq += "1;";
  if (attr & 0x80) seq += "5;";
  const auto ansi = [](int pc) { return static_cast<char>('0' + kPcOfAnsi[pc & 7]); };
  seq += '3';
  seq += ansi(attr);
  seq += ";4";
  seq += ansi(attr >> 4);
  seq += 'm';
  return seq;
}

size_t CellsThatDiffer(const TerminalPages& a, const TerminalPages& b) {
  static const std::vector<TerminalRow> kNoRows;
  static const TerminalRow kNoCells(kTerminalColumns);
  size_t differ = 0;
  for (size_t page = 0; page < std::max(a.size(), b.size()); ++page) {
    const auto& rowsA = page < a.size() ? a[page] : kNoRows;
    const auto& rowsB = page < b.size() ? b[page] : kNoRows;
    for (size_t row = 0; row < std::max(rowsA.size(), rowsB.size()); ++row) {
      const TerminalRow& cellsA = row < rowsA.size() ? rowsA[row] : kNoCells;
      const TerminalRow& cellsB = row < rowsB.size() ? rowsB[row] : kNoCells;
      for (int column = 0; column < kTerminalColumns; ++column) {
        differ += cellsA[column] == cellsB[column] ? 0 : 1;
      }
    }
  }
  return differ;
}
