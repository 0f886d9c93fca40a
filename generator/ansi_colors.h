// PC colour numbers to ANSI select-graphic-rendition sequences, built once
// per run. Nothing else in the generator writes escape sequences.
#ifndef ORVO_GENERATOR_ANSI_COLORS_H_
#define ORVO_GENERATOR_ANSI_COLORS_H_

#include <array>
#include <string>

#include "generator/color_attr.h"
#include "generator/layout_pieces.h"
#include "generator/run_settings.h"

struct AnsiTables {
  std::array<std::string, 16> foregroundSeq;
  std::array<std::string, 8> backgroundSeq;
  std::string clearScreenSeq;
};

// The foreground and background tables and the clear-screen sequence.
AnsiTables BuildAnsiTables(const RunSettings& settings);
// The frame's five colours from the configured colour numbers.
FrameColors BuildFrameColors(const RunSettings& settings);

// The sequence that sets `color` (foreground 0-15, background 0-7; the
// loader has checked both).
std::string ColorSequence(const AnsiTables& tables, ColorAttr color);

#endif  // ORVO_GENERATOR_ANSI_COLORS_H_
