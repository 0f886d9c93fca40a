#include "generator/output_files.h"

#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "generator/run_state.h"

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kCopyBlock = 64 * 1024;

// Copies `from` to `to` up to its first end-of-file mark (a display program
// stops there, so the bulletins start in its place). False in `*read` or as
// the result when reading or writing failed.
bool CopyUpToMark(Dos& dos, DosHandle from, DosHandle to, bool* read) {
  std::string block;
  for (;;) {
    size_t got = 0;
    DosStatus status = 0;
    DosReadBlock(dos, from, block, kCopyBlock, &got, &status);
    if (status > 0) {
      *read = false;
      return false;
    }
    std::string_view bytes = std::string_view(block).substr(0, got);
    const size_t mark = bytes.find(kEndOfFileMark);
    bytes = bytes.substr(0, mark);
    size_t written = 0;
    DosStatus writeStatus = 0;
    DosWriteString(dos, to, bytes, &written, &writeStatus);
    if (writeStatus != 0 || written != bytes.size()) return false;
    if (mark != std::string_view::npos || got < kCopyBlock) return true;
  }
}

// A failed copy is the masthead's when it cannot be opened or read, else
// the bulletin file's (`name`).
Failure CopyMasthead(Dos& dos, DosHandle to, const std::string& name, const RunSettings& s,
                     int line) {
  const std::string& masthead = s.Text(line);
  if (!HasMasthead(masthead)) return {};
  DosHandle from = 0;
  if (Failure failure = OpenMasthead(dos, s, line, &from); failure.Failed()) return failure;
  bool read = true;
  const bool copied = CopyUpToMark(dos, from, to, &read);
  DosClose(dos, from);
  if (copied) return {};
  return FileFailure(RunError::kMastheadCopyFailed, dos, read ? name : masthead);
}

Failure BeginOne(Dos& dos, const std::string& name, DosReplacement* replacement, RunError error) {
  if (FitsDosName(name) && DosBeginReplace(dos, name, replacement) == 0) return {};
  return FileFailure(error, dos, name);
}

}  // namespace

Failure OpenMasthead(Dos& dos, const RunSettings& settings, int line, DosHandle* handle) {
  const std::string& masthead = settings.Text(line);
  if (masthead.empty()) {
    return {.code = RunError::kMastheadCopyFailed,
            .kind = FailureCase::kEmptyMasthead,
            .file = settings.path,
            .line = line};
  }
  if (FitsDosName(masthead) && DosOpen(dos, masthead, kDosRead, handle) == 0) {
    return {};
  }
  return FileFailure(RunError::kMastheadCopyFailed, dos, masthead);
}

std::string AnsiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAnsiOutputName);
}

std::string AsciiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAsciiOutputName);
}

Failure PrepareOutputFiles(RunOutput& output, const RunSettings& s, Dos& dos) {
  OutputReplacements& files = output.files;
  std::string ansi = AnsiOutputFileName(s), ascii = AsciiOutputFileName(s);
  Failure failure = BeginOne(dos, ansi, &files.ansi, RunError::kAnsiCreateFailed);
  if (!failure.Failed()) failure = BeginOne(dos, ascii, &files.ascii, RunError::kAsciiCreateFailed);
  if (!failure.Failed()) failure = CopyMasthead(dos, files.ansi.handle, ansi, s, kAnsiMasthead);
  if (!failure.Failed()) failure = CopyMasthead(dos, files.ascii.handle, ascii, s, kAsciiMasthead);
  if (!failure.Failed()) {
    StartOutputPair(output.pair, files.ansi.handle, files.ascii.handle, std::move(ansi),
                    std::move(ascii));
  }
  return failure;
}

Failure CommitOutputFiles(RunOutput& output, Dos& dos) {
  OutputReplacements& files = output.files;
  OutputPair& pair = output.pair;
  Failure failure = FlushOutputPair(dos, pair);
  StopOutputPair(pair);
  auto step = [&](DosStatus (*call)(Dos&, DosReplacement&), DosReplacement& file, RunError code,
                  const std::string& name) {
    if (!failure.Failed() && call(dos, file) != 0) failure = FileFailure(code, dos, name);
  };
  step(DosFinishReplace, files.ansi, RunError::kAnsiWriteFailed, pair.ansiName);
  step(DosFinishReplace, files.ascii, RunError::kAsciiWriteFailed, pair.asciiName);
  step(DosCommitReplace, files.ansi, RunError::kAnsiWriteFailed, pair.ansiName);
  step(DosCommitReplace, files.ascii, RunError::kAsciiWriteFailed, pair.asciiName);
  return failure;
}

void AbandonOutputFiles(RunOutput& output, Dos& dos) {
  StopOutputPair(output.pair);
  DosAbandonReplace(dos, output.files.ansi);
  DosAbandonReplace(dos, output.files.ascii);
}
