// The colour items of the bulletin frame, in the editor's menu order, and
// the settings lines each is kept on.
#ifndef ORVO_CONFIG_COLOR_ITEMS_H_
#define ORVO_CONFIG_COLOR_ITEMS_H_

#include "config/config_fields.h"

enum ColorItemId { kOddRowsItem, kEvenRowsItem, kTitleItem, kBorderItem, kMatItem, kColorItems };

// The settings lines of each colour item; the mat has a background only
// (foreground 0: no line, the colour black).
struct ColorItemLines {
  int foreground;
  int background;
};
inline constexpr ColorItemLines kColorItemLines[kColorItems] = {{kOddRowFg, kOddRowBg},
                                                                {kEvenRowFg, kEvenRowBg},
                                                                {kTitleFg, kTitleBg},
                                                                {kBorderFg, kBorderBg},
                                                                {0, kMatBg}};

#endif  // ORVO_CONFIG_COLOR_ITEMS_H_
