// The emulated PC the editor runs on: its video memory and text cursor, and
// the display (a terminal), keys, clock and file services (dos/, on the
// host's files) behind them.
//
// Writes that wait for the horizontal retrace cost emulated time (one retrace,
// about 63.6 microseconds, each); that time is owed and paid by sleeping
// whenever the screen is shown, so that animations take the same time on any
// machine. A frame is shown at most every 1/60 s.
#ifndef ORVO_PC_PC_H_
#define ORVO_PC_PC_H_

#include <cstdint>

#include "dos/dos.h"
#include "pc/clock.h"
#include "pc/display.h"
#include "pc/key_source.h"
#include "pc/video_memory.h"

inline constexpr int64_t kRetraceNanos = 63556;  // one horizontal retrace
inline constexpr int64_t kFrameMicros = 16667;   // 60 frames per second
inline constexpr int64_t kAnimationFrameMicros = kFrameMicros;

struct Pc {
  VideoMemory video;
  TextCursor cursor;
  Display* display = nullptr;
  KeySource* keys = nullptr;
  Clock* clock = nullptr;
  Dos* dos = nullptr;        // its files and drives
  int64_t owedNanos = 0;     // emulated time of writes not yet waited for
  bool inputClosed = false;  // no key will come again
};

// Adds the cost of `retraces` synchronised writes; shows a frame once a
// frame's worth is owed.
void ChargeRetraces(Pc& pc, int64_t retraces);

// Shows the screen and waits the owed time.
void ShowScreen(Pc& pc);

// One step of an animation: shows the screen and waits at least a frame.
void ShowAnimationFrame(Pc& pc);

#endif  // ORVO_PC_PC_H_
