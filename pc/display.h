// What shows the video memory: a terminal, or nothing at all in tests.
#ifndef ORVO_PC_DISPLAY_H_
#define ORVO_PC_DISPLAY_H_

#include "pc/video_memory.h"

enum class CursorShape { kUnderline, kBlock };

struct TextCursor {
  bool visible = false;
  int row = 1;     // 1-25
  int column = 1;  // 1-80
  CursorShape shape = CursorShape::kUnderline;
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows `video` and the cursor. Called whenever the program waits and
  // between the frames of an animation; sends only what changed.
  virtual void Present(const VideoMemory& video, const TextCursor& cursor) = 0;
  // Forgets what the terminal shows, so the next Present draws everything
  // (after a window-size change).
  virtual void Invalidate() = 0;
  // Rings the terminal's bell.
  virtual void Bell() = 0;
  // True while the screen cannot be shown (the terminal is too small and a
  // notice stands in for it): keys typed then would act on a screen the
  // user cannot see.
  virtual bool Hidden() const { return false; }
};

#endif  // ORVO_PC_DISPLAY_H_
