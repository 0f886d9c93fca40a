// Choosing each bulletin's layout: fixed (modes 1-3), alternating (4), truly
// random (5) or random without repeating the previous one (6).
#ifndef ORVO_GENERATOR_LAYOUT_SELECT_H_
#define ORVO_GENERATOR_LAYOUT_SELECT_H_

#include <random>

#include "generator/run_state.h"

// 1, 2 or 3 with equal chances: the integer part of a fraction in [0, 1)
// times 3, plus 1.
int DrawLayout(std::mt19937& random);

// Sets `layout.choice.current` for bulletin `bulletin` (from 1) and builds
// its pieces when they must be (every bulletin in modes 4-6, the first only
// in modes 1-3); true when it built them.
bool SelectLayout(RunLayout& layout, const RunSettings& settings, int bulletin);

#endif  // ORVO_GENERATOR_LAYOUT_SELECT_H_
