// PC colour numbers to ANSI select-graphic-rendition sequences, built once
// per run. Nothing else in the generator writes escape sequences.
#ifndef ORVO_GENERATOR_ANSI_COLORS_H_
#define ORVO_GENERATOR_ANSI_COLORS_H_

#include <array>
#include <string>

#include "generator/run_settings.h"

struct AnsiTables {
  std::array<std::string, 16> foregroundSeq;
  std::array<std::string, 8> backgroundSeq;
  std::string clearScreenSeq;
};

// The frame's colours as sequences.
struct ColorSequences {
  std::string oddRowColor;
  std::string evenRowColor;
  std::string titleColor;
  std::string borderColor;
  std::string matColor;
};

// The foreground and background tables and the clear-screen sequence.
AnsiTables BuildAnsiTables(const RunSettings& settings);
// The five sequences of the frame from the configured colour numbers.
ColorSequences BuildColorSequences(const RunSettings& settings, const AnsiTables& tables);

// Foreground `fg` (0-15) on background `bg` (0-7); the loader has checked both.
std::string ColorSequence(const AnsiTables& tables, int fg, int bg);

#endif  // ORVO_GENERATOR_ANSI_COLORS_H_
