// orvo: turns the newest news items of a folder into framed bulletins.
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "generator/console.h"
#include "generator/load_config.h"
#include "generator/run_driver.h"
#include "services/clock.h"
#include "services/dos.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvo CONFIGFILE\n"
    "Builds the colour and plain news bulletins from the settings file CONFIGFILE\n"
    "(written by orvocfg). Exit status: 0 on success, else the error code (1-19).\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::puts("orvo 2.0");
    return 0;
  }
  Console console{stdout, isatty(STDOUT_FILENO) == 1};
  ConsoleClearScreen(console);
  PrintBanner(console);
  RunState run;
  run.configPath = ConfigPathFromArguments(arguments);
  Dos dos = MakeHostDos();
  SystemClock clock;
  int status = RunOrvo(run, dos, console, clock);
  std::fflush(stdout);
  return status;
}
