// Choosing each bulletin's layout: fixed (modes 1-3), alternating (4), truly
// random (5) or random without repeating the previous one (6).
#ifndef ORVO_GENERATOR_LAYOUT_SELECT_H_
#define ORVO_GENERATOR_LAYOUT_SELECT_H_

#include <cstdint>
#include <random>
#include <string_view>

#include "generator/run_state.h"

// 1, 2 or 3 with equal chances: the integer part of a fraction in [0, 1)
// times 3, plus 1.
int DrawLayout(std::mt19937& random);

// "clock" or "news", in any case.
bool LayoutSeedFromName(std::string_view name, LayoutSeed* seed);

// A hash of the items that become bulletins, in their order: each one's
// name, listed size and modification time, and nothing else (FNV-1a of 64
// bits over their bytes, little-endian numbers, each name after its length:
// the same on every build and machine).
uint64_t NewsSeed(const NewsItems& news);

// With LayoutSeed::kNews, seeds the draws of modes 4-6 from NewsSeed (its
// two halves folded into the generator's 32-bit seed), so that unchanged
// news is drawn in the same layouts; kClock keeps the seed the run started
// with.
void SeedLayoutDraws(RunLayout& layout, const NewsItems& news);

// Sets `layout.choice.current` for bulletin `bulletin` (from 1) and makes
// its pieces the current ones: built the first time the layout is drawn,
// and kept for the rest of the run; true when it built them (they are then
// to be encoded).
bool SelectLayout(RunLayout& layout, const RunSettings& settings, int bulletin);

#endif  // ORVO_GENERATOR_LAYOUT_SELECT_H_
