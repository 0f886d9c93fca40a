// PC colour numbers to ANSI select-graphic-rendition sequences, built once
// per run. Nothing else in the generator writes escape sequences.
#ifndef ORVO_GENERATOR_ANSI_COLORS_H_
#define ORVO_GENERATOR_ANSI_COLORS_H_

#include <string>

#include "generator/run_state.h"

// Fills the foreground and background tables and the clear-screen sequence.
void BuildAnsiTables(RunState& run);
// The five sequences of the frame from the configured colour numbers.
void BuildColorSequences(RunState& run);

// Foreground `fg` (0-15) on background `bg` (0-7); the loader has checked both.
std::string ColorSequence(const AnsiTables& tables, int fg, int bg);

#endif  // ORVO_GENERATOR_ANSI_COLORS_H_
