// A framed window around an interior rectangle of the screen, with an
// optional bracketed title and drop shadow, drawn at once or growing out of
// its centre. It does not save what it covers (see OpenWindow).
#ifndef ORVO_EDITOR_WINDOW_H_
#define ORVO_EDITOR_WINDOW_H_

#include <string>

#include "pc/pc.h"
#include "pc/screen.h"

// The shadow two columns left of the frame and one row below it.
enum class Shadow {
  kNone,
  kBlack,     // attributes only, black on black
  kDarkGrey,  // attributes only, dark grey on black
  kShade,     // character 176 in the request's shade attribute
};

// The lines of a frame.
enum class FrameStyle {
  kBlank,
  kSingle,
  kDouble,
  kDoubleSides,  // single lines above and below, double at the sides
  kDoubleEnds,   // double lines above and below, single at the sides
};

inline constexpr int kTitleInFrameColor = -1;

struct WindowRequest {
  int top = 0, left = 0, bottom = 0, right = 0;  // the interior
  FrameStyle style = FrameStyle::kDouble;
  int foreground = 7, background = 0;
  bool grow = false;              // one-shot: cleared by DrawWindow
  Shadow shadow = Shadow::kNone;  // one-shot
  uint8_t shadeAttribute = 0;     // of Shadow::kShade
  int titleColor = kTitleInFrameColor;
  std::string title;  // one-shot
  Retrace retrace = Retrace::kWait;
};

void DrawWindow(Pc& pc, WindowRequest& request);

// A window drawn over the screen with what it covers saved, so that closing
// it brings the screen back cell for cell. Windows nest last in, first out.
struct OpenWindow {
  Rect area;  // the saved rectangle
  Retrace retrace = Retrace::kWait;
  SaveBuffer saved;
};

// Saves the frame and shadow area of `request`'s interior, then draws it.
OpenWindow OpenFramedWindow(Pc& pc, WindowRequest& request);
void CloseFramedWindow(Pc& pc, const OpenWindow& window);

#endif  // ORVO_EDITOR_WINDOW_H_
