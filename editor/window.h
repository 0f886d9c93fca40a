// A framed window around an interior rectangle of the screen, with an
// optional bracketed title and drop shadow, drawn at once or growing out of
// its centre. It does not save what it covers (see OpenWindow).
#ifndef ORVO_EDITOR_WINDOW_H_
#define ORVO_EDITOR_WINDOW_H_

#include <string>

#include "pc/pc.h"
#include "pc/screen.h"

inline constexpr int kNoShadow = 0;
inline constexpr int kBlackShadow = -1;     // attributes only, black on black
inline constexpr int kDarkGreyShadow = -2;  // attributes only, dark grey on black
inline constexpr int kTitleInFrameColor = -1;

// Frame styles; 3 and 4 mix single and double lines, others become 0.
inline constexpr int kBlankFrame = 0;
inline constexpr int kSingleFrame = 1;
inline constexpr int kDoubleFrame = 2;

struct WindowRequest {
  int top = 0, left = 0, bottom = 0, right = 0;  // the interior
  int style = kDoubleFrame;
  int foreground = 7, background = 0;
  bool grow = false;       // one-shot: cleared by DrawWindow
  int shadow = kNoShadow;  // one-shot; a positive value draws character 176 in that attribute
  int titleColor = kTitleInFrameColor;
  std::string title;  // one-shot
  int fast = 0;
};

void DrawWindow(Pc& pc, WindowRequest& request);

// A window drawn over the screen with what it covers saved, so that closing
// it brings the screen back cell for cell. Windows nest last in, first out.
struct OpenWindow {
  int top = 0, left = 0, bottom = 0, right = 0;  // the saved rectangle
  int fast = 0;
  SaveBuffer saved;
};

// Saves the frame and shadow area of `request`'s interior, then draws it.
OpenWindow OpenFramedWindow(Pc& pc, WindowRequest& request);
void CloseFramedWindow(Pc& pc, const OpenWindow& window);

#endif  // ORVO_EDITOR_WINDOW_H_
