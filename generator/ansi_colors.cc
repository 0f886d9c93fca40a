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

std::string ColorSequence(const AnsiTables& tables, ColorAttr color) {
  return tables.foregroundSeq[color.fg & 15] + tables.backgroundSeq[color.bg & 7];
}

FrameColors BuildFrameColors(const RunSettings& s) {
  FrameColors c;
  ColorAttr* const colors[kColorItems] = {&c.oddRow, &c.evenRow, &c.title, &c.border, &c.mat};
  for (int item = 0; item < kColorItems; ++item) {
    const ColorItemLines& lines = kColorItemLines[item];
    const int foreground = lines.foreground == 0 ? 0 : s.Number(lines.foreground);
    *colors[item] = {static_cast<uint8_t>(foreground & 15),
                     static_cast<uint8_t>(s.Number(lines.background) & 7)};
  }
  return c;
}
