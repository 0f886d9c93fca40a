#include "generator/preview.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "generator/output_files.h"
#include "generator/preview_folder.h"
#include "generator/preview_pager.h"
#include "generator/preview_signals.h"
#include "generator/run_driver.h"
#include "pc/cp437.h"

namespace {

constexpr char kOutputName[] = "standard output";

void WriteFailed(Console& console, int error) {
  ConsoleDiagnostic(console, std::string(kOutputName) + ": cannot write the preview: " +
                                 std::strerror(error != 0 ? error : EIO));
}

// Writes `text` to `out` and flushes it; 0, or the error.
int WriteStraight(const std::string& text, std::FILE* out) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) {
    return 0;
  }
  return errno != 0 ? errno : EIO;
}

// "a, b, c".
std::string Listed(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

// Shows `text` through the first pager of `options` that starts; false
// when none does.
bool ShowThroughAPager(const std::string& text, const PreviewOptions& options, Console& console,
                       PreviewSignals& signals) {
  if (!options.pager.empty()) {
    if (ShowThroughPager(text, options.pager, options.out, signals)) return true;
    ConsoleDiagnostic(console, options.pager + ": the pager cannot be started");
  }
  for (const std::string& pager : options.fallbackPagers) {
    if (ShowThroughPager(text, pager, options.out, signals)) return true;
  }
  return false;
}

RunError Show(const std::string& text, const PreviewOptions& options, Console& console,
              PreviewSignals& signals) {
  if (ShowThroughAPager(text, options, console, signals)) return RunError::kNone;
  std::vector<std::string> tried = options.fallbackPagers;
  if (!options.pager.empty()) tried.insert(tried.begin(), options.pager);
  if (!tried.empty()) {
    ConsoleDiagnostic(console, "no pager can be started (tried " + Listed(tried) +
                                   "); the preview follows without one");
  }
  const int error = WriteStraight(text, options.out);
  if (error == 0) return RunError::kNone;
  WriteFailed(console, error);
  return RunError::kAnsiWriteFailed;
}

// Runs the preview into a private folder and reads the colour file back
// into `bytes`; the folder is gone when it returns.
RunError MakePreview(RunState& run, Dos& dos, Console& console, const Clock& clock,
                     const PreviewOptions& options, PreviewSignals& signals, std::string* bytes) {
  PreviewFolder folder;
  std::string error;
  bool made;
  {
    // A signal between mkdtemp and the guard would leave the folder.
    PreviewSignalsHeld held;
    made = MakePreviewFolder(options.tempParent, &folder, &error, options.folderMade);
    if (made) signals.Guard(folder);
  }
  if (!made) {
    ConsoleDiagnostic(console, error);
    return RunError::kAnsiCreateFailed;
  }
  const std::string name = PreviewFolderName(options.tempParent, folder);
  run.output.options.previewFile = name + "/" + kPreviewFileName;
  run.output.options.previewFolderFd = folder.fd;
  auto remove = [&] {
    if (options.beforeRemove) options.beforeRemove(name);
    RemovePreviewFolder(folder);
    signals.Unguard();
    ClosePreviewFolder(folder);
    run.output.options.previewFolderFd = -1;
  };
  RunError status = RunError::kNone;
  try {
    status = PreviewOrvo(run, dos, console, clock);
    if (status == RunError::kNone && !ReadPreviewFile(folder, bytes, &error)) {
      ConsoleDiagnostic(console, run.output.options.previewFile + ": " + error);
      status = RunError::kAnsiWriteFailed;
    }
  } catch (...) {
    // Memory ran out: the folder goes all the same, then the caller reports.
    AbandonOutputFiles(run.output, dos);
    remove();
    throw;
  }
  remove();
  return status;
}

}  // namespace

PreviewOptions PreviewOptionsFromEnvironment(std::FILE* out, bool terminal) {
  PreviewOptions options;
  options.out = out;
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0') options.tempParent = tmp;
  while (options.tempParent.size() > 1 && options.tempParent.back() == '/') {
    options.tempParent.pop_back();
  }
  if (terminal) {
    const char* pager = std::getenv("PAGER");
    // A $PAGER of blanks alone would start a shell that shows nothing.
    if (pager != nullptr && std::string_view(pager).find_first_not_of(" \t") != std::string::npos) {
      options.pager = pager;
    }
    // Debian's choice of pager, then the usual ones.
    options.fallbackPagers = {"pager", "less -R", "more"};
  }
  return options;
}

RunError ShowPreview(RunState& run, Dos& dos, Console& console, const Clock& clock,
                     const PreviewOptions& options) {
  // A closed standard output is found before anything is opened, which
  // could otherwise take its number and be written to as it.
  if (fcntl(fileno(options.out), F_GETFD) < 0) {
    WriteFailed(console, errno);
    return RunError::kAnsiWriteFailed;
  }
  PreviewSignals signals;
  std::string bytes;
  const RunError status = MakePreview(run, dos, console, clock, options, signals, &bytes);
  if (status != RunError::kNone) return status;
  return Show(Cp437TextToUtf8(bytes), options, console, signals);
}
