// Fitting the 25-row screen on a terminal one row shorter: one row that
// shows nothing is left out, and the rows below it move up by one.
#ifndef ORVO_TERMINAL_SCREEN_FIT_H_
#define ORVO_TERMINAL_SCREEN_FIT_H_

#include "pc/display.h"
#include "pc/video_memory.h"

// The fewest terminal rows the screen is shown on; fewer show a notice.
inline constexpr int kFewestTerminalRows = kScreenRows - 1;

// Whether screen row `row` (1-25) shows nothing: every cell a blank
// character (or one drawn in its own background colour), all on one
// background.
bool RowShowsNothing(const VideoMemory& video, int row);

// The screen row (1-25) a terminal of `terminalRows` rows leaves out, or 0
// for none (25 rows or more). On 24 rows it is the lowest row that shows
// nothing and does not hold the visible cursor, so that the fewest rows
// move; on the editor's screen that is row 22, the blank row above the
// banner. When every row shows something, row 22 goes all the same.
int LeftOutRow(const VideoMemory& video, const TextCursor& cursor, int terminalRows);

// The terminal line (1-based) that shows screen row `row` when `leftOut`
// is left out; the row left out itself maps to the line that takes its place.
inline int TerminalLine(int row, int leftOut) {
  return leftOut != 0 && row > leftOut ? row - 1 : row;
}

// The screen row that terminal line `line` (1-based) shows.
inline int ScreenRowOfLine(int line, int leftOut) {
  return leftOut != 0 && line >= leftOut ? line + 1 : line;
}

#endif  // ORVO_TERMINAL_SCREEN_FIT_H_
