// orvo: turns the newest news items of a folder into framed bulletins.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/check_run.h"
#include "generator/console.h"
#include "generator/error_report.h"
#include "generator/failure_text.h"
#include "generator/load_config.h"
#include "generator/options.h"
#include "generator/output_files.h"
#include "generator/preview.h"
#include "generator/run_driver.h"
#include "pc/clock.h"

namespace {

constexpr int kOutOfMemoryStatus = static_cast<int>(RunError::kOutOfMemory);

// The check, the preview or the run `options` ask for.
RunError Perform(const OrvoOptions& options, RunState& run, Dos& dos, Console& console) {
  if (options.check) return CheckRun(run, dos, console);
  SystemClock clock;
  if (options.preview) {
    return ShowPreview(run, dos, console, clock,
                       PreviewOptionsFromEnvironment(stdout, console.isTerminal));
  }
  ConsoleClearScreen(console);
  PrintBanner(console);
  return RunOrvo(run, dos, console, clock);
}

// Memory ran out somewhere in the work: the new files it had begun go, as
// after any failure (the old ones stay), and the failure is reported as
// others are: a run's report on the console, a line on standard error.
RunError ReportOutOfMemory(const OrvoOptions& options, RunState& run, Dos& dos, Console& console) {
  AbandonOutputFiles(run.output, dos);  // the preview removes its own folder
  Failure failure;
  failure.code = RunError::kOutOfMemory;
  failure.file = run.settings.path;
  if (!options.check && !options.preview) ReportError(failure, console);
  ConsoleFailure(console, FormatFailure(DescribeFailure(failure, dos)));
  return failure.code;
}

int Main(int argc, char** argv) {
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
  try {
    status = Perform(options, run, dos, console);
  } catch (const std::bad_alloc&) {
    // What the work held is freed by now, so the report has room.
    status = ReportOutOfMemory(options, run, dos, console);
  }
  std::fflush(stdout);
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    // Not even the report found room: a line that needs none.
    std::fflush(stdout);
    std::fputs("orvo: out of memory\n", stderr);
    return kOutOfMemoryStatus;
  }
}
