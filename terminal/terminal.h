// The real terminal behind the editor: ncursesw for output, raw bytes from
// standard input for keys, and putting the terminal back afterwards.
#ifndef ORVO_TERMINAL_TERMINAL_H_
#define ORVO_TERMINAL_TERMINAL_H_

#include <memory>
#include <string>

#include "pc/display.h"
#include "pc/key_source.h"
#include "pc/video_memory.h"

class Clock;

struct TerminalSession {
  std::unique_ptr<Display> display;
  std::unique_ptr<KeySource> keys;
  Adapter adapter = Adapter::kVga;  // 16+ colours: VGA; 8: EGA; none: monochrome
};

// Starts full-screen mode on the controlling terminal. On failure returns
// nothing and sets `error` to a message for the user (standard input or
// output not a terminal, unknown terminal type, ...); nothing is drawn then.
// Installs handlers so that SIGTERM, SIGHUP, SIGINT and fatal signals also
// put the terminal back before the process ends.
std::unique_ptr<TerminalSession> StartTerminal(Clock& clock, std::string* error);

// Leaves full-screen mode: cursor shape and visibility, colours, the normal
// screen. Safe to call more than once.
void EndTerminal();

#endif  // ORVO_TERMINAL_TERMINAL_H_
