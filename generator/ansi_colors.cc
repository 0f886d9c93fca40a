#include "generator/ansi_colors.h"

namespace {

// ANSI colour digits in PC colour order (the PC swaps red and blue).
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

AnsiTables BuildAnsiTables(const RunSettings& settings) {
  AnsiTables tables;
  for (int k = 0; k < 16; ++k) {
    std::string seq = k < 8 ? "\x1b[0m" : "\x1b[1m";
    seq += "\x1b[3";
    seq += kAnsiDigit[k % 8];
    seq += ';';
    tables.foregroundSeq[k] = seq;
  }
  for (int k = 0; k < 8; ++k) tables.backgroundSeq[k] = std::string("4") + kAnsiDigit[k] + "m";
  tables.clearScreenSeq = settings.Number(kScreenClearOn) == 1 ? "\x1b[2J" : "";
  return tables;
}

std::string ColorSequence(const AnsiTables& tables, int fg, int bg) {
  return tables.foregroundSeq[fg & 15] + tables.backgroundSeq[bg & 7];
}

ColorSequences BuildColorSequences(const RunSettings& s, const AnsiTables& tables) {
  ColorSequences c;
  c.oddRowColor = ColorSequence(tables, s.Number(kOddRowFg), s.Number(kOddRowBg));
  c.evenRowColor = ColorSequence(tables, s.Number(kEvenRowFg), s.Number(kEvenRowBg));
  c.titleColor = ColorSequence(tables, s.Number(kTitleFg), s.Number(kTitleBg));
  c.borderColor = ColorSequence(tables, s.Number(kBorderFg), s.Number(kBorderBg));
  c.matColor = ColorSequence(tables, 0, s.Number(kMatBg));
  return c;
}
