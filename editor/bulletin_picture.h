// The test pattern: a picture of a Teletype bulletin at rows 8-18 that the
// colour choosers repaint live, and the screen regions of each colour item.
#ifndef ORVO_EDITOR_BULLETIN_PICTURE_H_
#define ORVO_EDITOR_BULLETIN_PICTURE_H_

#include <array>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc/pc.h"
#include "pc/screen.h"

inline constexpr int kTestPatternTop = 8;
inline constexpr int kTestPatternColumn = 3;

// The eleven lines, each written from column 3.
const std::array<std::string, 11>& TestPatternLines();

void DrawTestPattern(Pc& pc);

// The cells a colour item's colours show on, in painting order.
const std::vector<Rect>& ColorItemRegions(ColorItemId item);

#endif  // ORVO_EDITOR_BULLETIN_PICTURE_H_
