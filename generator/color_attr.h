// A cell's colour as the PC counts it: foreground 0-15 on background 0-7
// (0-15 where a file uses bright backgrounds).
#ifndef ORVO_GENERATOR_COLOR_ATTR_H_
#define ORVO_GENERATOR_COLOR_ATTR_H_

#include <cstdint>

struct ColorAttr {
  uint8_t fg = 7;
  uint8_t bg = 0;
  friend constexpr bool operator==(ColorAttr, ColorAttr) = default;
};

#endif  // ORVO_GENERATOR_COLOR_ATTR_H_
