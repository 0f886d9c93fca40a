#include "generator/preview.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "generator/run_driver.h"
#include "pc/cp437.h"

namespace {

// A folder only this user can enter, for the preview's file.
std::string MakePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvo-preview.XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes `text` through the pager, or straight to `out` when there is none
// or it cannot be started.
void Show(const std::string& text, std::FILE* out, bool pager) {
  std::FILE* through = nullptr;
  if (pager) {
    const char* chosen = std::getenv("PAGER");
    through = popen(chosen != nullptr && *chosen != '\0' ? chosen : "less -R", "w");
  }
  // A pager that is left early closes the pipe: that ends the showing, not
  // the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::FILE* to = through != nullptr ? through : out;
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
  if (through != nullptr) pclose(through);
}

}  // namespace

RunError ShowPreview(RunState& run, Dos& dos, Console& console, const Clock& clock, std::FILE* out,
                     bool pager) {
  const std::string folder = MakePrivateFolder();
  if (folder.empty()) {
    ConsoleDiagnostic(console, "cannot make a temporary folder for the preview");
    return RunError::kAnsiCreateFailed;
  }
  run.output.options.previewFile = folder + "/preview.ans";
  const RunError status = PreviewOrvo(run, dos, console, clock);
  if (status == RunError::kNone) {
    Show(Cp437TextToUtf8(ReadWhole(run.output.options.previewFile)), out, pager);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
