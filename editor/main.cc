// orvocfg: the full-screen editor of orvo's settings file.
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/editor.h"
#include "services/clock.h"
#include "services/dos.h"
#include "services/pc.h"
#include "services/terminal.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvocfg\n"
    "Edits the settings of orvo on a full-screen 80x25 colour text screen and\n"
    "saves them as a settings file (Other menu). Needs a colour terminal.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::puts("orvocfg 1.0");
    return 0;
  }
  SystemClock clock;
  std::string error;
  std::unique_ptr<TerminalSession> terminal = StartTerminal(clock, &error);
  if (!terminal) {
    std::fprintf(stderr, "orvocfg: %s\n", error.c_str());
    return 1;
  }
  Pc pc;
  pc.video.adapter = terminal->adapter;
  pc.display = terminal->display.get();
  pc.keys = terminal->keys.get();
  pc.clock = &clock;
  Dos dos = MakeHostDos();
  pc.dos = &dos;
  EditorState state = MakeEditorState();
  EditorOutcome outcome = RunEditor(pc, state);
  EndTerminal();
  // The closing lines stay visible on the normal screen.
  for (const std::string& line : outcome.closingLines) std::puts(line.c_str());
  return outcome.exitStatus;
}
