/*
 * Turns the emulated cost of writes into real sleep: charges pile up in owedNanos until a showing
 * of the screen pays and clears them.
 */
#include "pc/pc.h"

#include <algorithm>

void ChargeRetraces(Pc& pc, int64_t retraces) {
  pc.owedNanos += retraces * kRetraceNanos;
  if (pc.owedNanos >= kFrameMicros * 1000) ShowScreen(pc);
}

void ShowScreen(Pc& pc) {
  if (pc.display != nullptr) pc.display->Present(pc.video, pc.cursor);
  if (pc.clock != nullptr) pc.clock->SleepMicros(pc.owedNanos / 1000);
  pc.owedNanos = 0;
}

void ShowAnimationFrame(Pc& pc) {
  // A larger debt already covers the frame, so the two are not added.
  pc.owedNanos = std::max<int64_t>(pc.owedNanos, kAnimationFrameMicros * 1000);
  ShowScreen(pc);
}
