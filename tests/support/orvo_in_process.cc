#include "tests/support/orvo_in_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "generator/console.h"
#include "generator/load_config.h"
#include "generator/run_driver.h"
#include "generator/run_state.h"
#include "tests/support/fake_clock.h"

namespace {

// A stream into memory; its text once closed.
struct Capture {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);

  Capture() { EXPECT_NE(stream, nullptr); }

  std::string Close() {
    EXPECT_EQ(std::fclose(stream), 0);
    std::string bytes(text, size);
    std::free(text);
    return bytes;
  }
};

}  // namespace

OrvoResult RunOrvoInProcess(const std::string& dir, const std::string& configName, HostFiles& files,
                            const std::vector<ExtraOutput>& extras) {
  Dos dos = MakeHostDos();
  dos.drives[2]->currentDir = SplitHostPath(dir);
  dos.files = &files;
  Capture out, errors;
  Console console;
  console.out = out.stream;
  console.diagnostics = errors.stream;
  RunState run;
  run.settings.path = configName;
  run.output.options.extras = extras;
  ConsoleClearScreen(console);
  PrintBanner(console);
  FakeClock clock;
  OrvoResult result;
  result.status = static_cast<int>(RunOrvo(run, dos, console, clock));
  result.output = out.Close();
  result.errors = errors.Close();
  return result;
}
