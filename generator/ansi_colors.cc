#include "generator/ansi_colors.h"

namespace {

// ANSI colour digits in PC colour order (the PC swaps red and blue).
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

void BuildAnsiTables(RunState& run) {
  AnsiTables& tables = run.ansi;
  for (int k = 0; k < 16; ++k) {
    std::string seq = k < 8 ? "\x1b[0m" : "\x1b[1m";
    seq += "\x1b[3";
    seq += kAnsiDigit[k % 8];
    seq += ';';
    tables.foregroundSeq[k] = seq;
  }
  for (int k = 0; k < 8; ++k) tables.backgroundSeq[k] = std::string("4") + kAnsiDigit[k] + "m";
  tables.clearScreenSeq = run.settings.Number(kScreenClearOn) == 1 ? "\x1b[2J" : "";
}

std::string ColorSequence(const AnsiTables& tables, int fg, int bg) {
  return tables.foregroundSeq[fg & 15] + tables.backgroundSeq[bg & 7];
}

void BuildColorSequences(RunState& run) {
  const RunSettings& s = run.settings;
  ColorSequences& c = run.colors;
  c.oddRowColor = ColorSequence(run.ansi, s.Number(kOddRowFg), s.Number(kOddRowBg));
  c.evenRowColor = ColorSequence(run.ansi, s.Number(kEvenRowFg), s.Number(kEvenRowBg));
  c.titleColor = ColorSequence(run.ansi, s.Number(kTitleFg), s.Number(kTitleBg));
  c.borderColor = ColorSequence(run.ansi, s.Number(kBorderFg), s.Number(kBorderBg));
  c.matColor = ColorSequence(run.ansi, 0, s.Number(kMatBg));
}
