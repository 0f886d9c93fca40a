// The editor's fixed colours, as PC attributes.
#ifndef ORVO_EDITOR_PALETTE_H_
#define ORVO_EDITOR_PALETTE_H_

#include <cstdint>

#include "pc/screen.h"

namespace palette {
inline const uint8_t kBar = MakeAttribute(14, 1);           // yellow on blue
inline const uint8_t kBarHighlight = MakeAttribute(31, 4);  // blinking bright white on red
inline const uint8_t kBannerTitle = MakeAttribute(15, 4);   // bright white on red
inline const uint8_t kBannerBlink = MakeAttribute(17, 4);   // blinking blue on red
inline const uint8_t kBlankRow = MakeAttribute(15, 0);
inline const uint8_t kNormal = MakeAttribute(7, 0);  // light grey on black
inline const uint8_t kMenuLabel = MakeAttribute(15, 1);
inline const uint8_t kMenuMarker = MakeAttribute(12, 1);
inline const uint8_t kMenuHighlight = MakeAttribute(15, 4);
}  // namespace palette

// The frame every pull-down window asks for.
inline constexpr int kMenuForeground = 14;
inline constexpr int kMenuBackground = 1;
inline constexpr int kMenuTitleColor = 12;

#endif  // ORVO_EDITOR_PALETTE_H_
