#include "generator/ansi_colors.h"

#include "config/color_items.h"
#include "pc/ansi_order.h"

namespace {

char AnsiDigit(int pcColor) { return static_cast<char>('0' + kAnsiColorOfPc[pcColor]); }

}  // namespace

AnsiTables BuildAnsiTables(const RunSettings& settings) {
  AnsiTables tables;
  for (int k = 0; k < 16; ++k) {
    std::string seq = k < 8 ? "\x1b[0m" : "\x1b[1m";
    seq += "\x1b[3";
    seq += AnsiDigit(k % 8);
    seq += ';';
    tables.foregroundSeq[k] = seq;
  }
  for (int k = 0; k < 8; ++k) tables.backgroundSeq[k] = std::string("4") + AnsiDigit(k) + "m";
  tables.clearScreenSeq = settings.Number(kScreenClearOn) == 1 ? "\x1b[2J" : "";
  return tables;
}

std::string ColorSequence(const AnsiTables& tables, int fg, int bg) {
  return tables.foregroundSeq[fg & 15] + tables.backgroundSeq[bg & 7];
}

ColorSequences BuildColorSequences(const RunSettings& s, const AnsiTables& tables) {
  ColorSequences c;
  std::string* const sequences[kColorItems] = {&c.oddRowColor, &c.evenRowColor, &c.titleColor,
                                               &c.borderColor, &c.matColor};
  for (int item = 0; item < kColorItems; ++item) {
    const ColorItemLines& lines = kColorItemLines[item];
    const int foreground = lines.foreground == 0 ? 0 : s.Number(lines.foreground);
    *sequences[item] = ColorSequence(tables, foreground, s.Number(lines.background));
  }
  return c;
}
