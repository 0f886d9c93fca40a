// orvo: turns the newest news items of a folder into framed bulletins.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/check_run.h"
#include "generator/console.h"
#include "generator/load_config.h"
#include "generator/options.h"
#include "generator/preview.h"
#include "generator/run_driver.h"
#include "pc/clock.h"

int main(int argc, char** argv) {
  OrvoOptions options;
  std::string error;
  if (!ParseOrvoOptions(std::vector<std::string_view>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "orvo: %s\n%sTry 'orvo --help' for more information.\n", error.c_str(),
                 kOrvoUsage);
    return 1;
  }
  if (options.help) {
    std::fputs(OrvoHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("orvo 2.0");
    return 0;
  }
  Console console;
  console.isTerminal = isatty(STDOUT_FILENO) == 1;
  console.hold = options.quiet;
  RunState run;
  ApplyOrvoOptions(options, RunDateOf(std::time(nullptr)), run);
  Dos dos = MakeHostDos();
  RunError status = RunError::kNone;
  if (options.check) {
    status = CheckRun(run, dos, console);
  } else if (options.preview) {
    SystemClock clock;
    status = ShowPreview(run, dos, console, clock,
                         PreviewOptionsFromEnvironment(stdout, console.isTerminal));
  } else {
    ConsoleClearScreen(console);
    PrintBanner(console);
    SystemClock clock;
    status = RunOrvo(run, dos, console, clock);
  }
  std::fflush(stdout);
  return static_cast<int>(status);
}
