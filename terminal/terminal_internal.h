// What the terminal's display, key source and start-up code share. Private to
// terminal/terminal*.cc.
#ifndef ORVO_TERMINAL_TERMINAL_INTERNAL_H_
#define ORVO_TERMINAL_TERMINAL_INTERNAL_H_

#include <cstdint>
#include <memory>
#include <string>

#include "pc/display.h"
#include "pc/key_source.h"

class Clock;
class KeyDecoder;

namespace terminal_internal {

// How colours reach the terminal, found out at start-up.
struct ColorModel {
  bool hasColor = true;
  // Foregrounds 8-15 as the base colour plus bold, not as colours 8-15.
  bool brightViaBold = false;
  int maxPairs = 0;  // COLOR_PAIRS
};

// Sequences for the cursor shape; empty when the terminal has no known way.
struct CursorShapes {
  std::string block;
  std::string underline;
};

// Whether the window has changed size since the last call; applies the new
// size to curses first. Each change is reported once.
bool TakeResize();
// Counts the size changes applied so far; the display redraws when it moves.
uint64_t ResizeCount();
// The read end of the pipe the size-change handler writes to, so that a wait
// for keys wakes up; -1 when there is none.
int WakeFd();
// Whether full-screen mode is on (between StartTerminal and EndTerminal).
bool IsActive();
// Records that the cursor shape has been changed, so that leaving resets it.
void NoteShapeChanged();

// Writes all of `bytes` to standard output, retrying after interruptions.
void WriteAll(const std::string& bytes);

std::unique_ptr<Display> MakeDisplay(const ColorModel& colors, const CursorShapes& shapes);
std::unique_ptr<KeySource> MakeKeySource(Clock& clock, std::unique_ptr<KeyDecoder> decoder);

}  // namespace terminal_internal

#endif  // ORVO_TERMINAL_TERMINAL_INTERNAL_H_
