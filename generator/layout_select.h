// Choosing each bulletin's layout: fixed (modes 1-3), alternating (4), truly
// random (5) or random without repeating the previous one (6).
#ifndef ORVO_GENERATOR_LAYOUT_SELECT_H_
#define ORVO_GENERATOR_LAYOUT_SELECT_H_

#include <random>

#include "generator/run_state.h"

// 1, 2 or 3 with equal chances: the integer part of a fraction in [0, 1)
// times 3, plus 1.
int DrawLayout(std::mt19937& random);

// Sets `layout.choice.current` for bulletin `bulletin` (from 1) and makes
// its pieces the current ones: built the first time the layout is drawn,
// and kept for the rest of the run; true when it built them (they are then
// to be encoded).
bool SelectLayout(RunLayout& layout, const RunSettings& settings, int bulletin);

#endif  // ORVO_GENERATOR_LAYOUT_SELECT_H_
