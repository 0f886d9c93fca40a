// orvocfg: the full-screen editor of orvo's settings file.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "editor/editor.h"
#include "editor/editor_options.h"
#include "editor/open_settings.h"
#include "pc/clock.h"
#include "pc/pc.h"
#include "terminal/terminal.h"

namespace {

// Returns 1 for a command-line mistake or a terminal that won't start, 0 after --help or
// --version, otherwise the exit status RunEditor reports.
int Main(int argc, char** argv) {
  EditorOptions options;
  std::string error;
  if (!ParseEditorOptions(std::vector<std::string_view>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "orvocfg: %s\n%sTry 'orvocfg --help' for more information.\n",
                 error.c_str(), kEditorUsage);
    return 1;
  }
  // Both answers come before StartTerminal, so they go to the ordinary stdout; with --help and
  // --version together, only the help is printed.
  if (options.help) {
    std::fputs(EditorHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("orvocfg 1.0");
    return 0;
  }
  Dos dos = MakeHostDos();
  EditorState state =
      options.file.empty() ? MakeEditorState() : OpenSettingsFile(dos, options.file);
  SystemClock clock;
  std::unique_ptr<TerminalSession> terminal = StartTerminal(clock, &error);
  if (!terminal) {
    std::fprintf(stderr, "orvocfg: %s\n", error.c_str());
    return 1;
  }
  // `pc` only borrows what it points to: `terminal`, `clock` and `dos` are declared before it and
  // must outlive RunEditor.
  Pc pc;
  pc.video.adapter = terminal->adapter;
  pc.display = terminal->display.get();
  pc.keys = terminal->keys.get();
  pc.clock = &clock;
  pc.dos = &dos;
  EditorOutcome outcome = RunEditor(pc, state);
  EndTerminal();
  // The closing lines stay visible on the normal screen.
  for (const std::string& line : outcome.closingLines) std::puts(line.c_str());
  return outcome.exitStatus;
}

}  // namespace

// By the time the handler runs, unwinding has destroyed Main's locals, so it relies on EndTerminal
// needing no session object. Memory can also run out before StartTerminal, so that call may come
// with no terminal started.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    // The screen as it was before, then a line that needs no memory.
    EndTerminal();
    std::fputs("orvocfg: out of memory\n", stderr);
    return 1;
  }
}
