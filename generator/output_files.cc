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
    DosReadBlock(dos, from, block, 1, kCopyBlock, &got, &status);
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

// A failed copy names the file it failed on in `failure`: the masthead when
// it cannot be opened or read, else the bulletin file; an empty masthead
// line names no file but its line.
RunError CopyMasthead(Dos& dos, DosHandle to, const std::string& name, const RunSettings& s,
                      int line, RunFailure& failure) {
  const std::string& masthead = s.Text(line);
  if (!HasMasthead(masthead)) return RunError::kNone;
  DosHandle from = 0;
  if (!OpenMasthead(dos, s, line, failure, &from)) return RunError::kMastheadCopyFailed;
  bool read = true;
  const bool copied = CopyUpToMark(dos, from, to, &read);
  DosClose(dos, from);
  if (copied) return RunError::kNone;
  failure.failedName = read ? name : masthead;
  return RunError::kMastheadCopyFailed;
}

RunError BeginOne(Dos& dos, const std::string& name, DosReplacement* replacement, RunError error) {
  return FitsDosName(name) && DosBeginReplace(dos, name, replacement) == 0 ? RunError::kNone
                                                                           : error;
}

}  // namespace

bool OpenMasthead(Dos& dos, const RunSettings& settings, int line, RunFailure& failure,
                  DosHandle* handle) {
  const std::string& masthead = settings.Text(line);
  failure.failedName = masthead;
  failure.badConfigLine = masthead.empty() ? line : 0;
  if (masthead.empty() || !FitsDosName(masthead)) return false;
  return DosOpen(dos, masthead, kDosRead, kDosShareCompatible, handle) == 0;
}

std::string AnsiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAnsiOutputName);
}

std::string AsciiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAsciiOutputName);
}

RunError PrepareOutputFiles(RunOutput& output, RunFailure& failure, const RunSettings& s,
                            Dos& dos) {
  OutputReplacements& files = output.files;
  const std::string ansi = AnsiOutputFileName(s), ascii = AsciiOutputFileName(s);
  RunError error = BeginOne(dos, ansi, &files.ansi, RunError::kAnsiCreateFailed);
  if (error == RunError::kNone)
    error = BeginOne(dos, ascii, &files.ascii, RunError::kAsciiCreateFailed);
  if (error == RunError::kNone)
    error = CopyMasthead(dos, files.ansi.handle, ansi, s, kAnsiMasthead, failure);
  if (error == RunError::kNone)
    error = CopyMasthead(dos, files.ascii.handle, ascii, s, kAsciiMasthead, failure);
  if (error == RunError::kNone) StartOutputPair(output.pair, files.ansi.handle, files.ascii.handle);
  return error;
}

RunError CommitOutputFiles(RunOutput& output, Dos& dos) {
  OutputReplacements& files = output.files;
  RunError error = FlushOutputPair(dos, output.pair);
  StopOutputPair(output.pair);
  constexpr RunError kAnsi = RunError::kAnsiWriteFailed, kAscii = RunError::kAsciiWriteFailed;
  if (error == RunError::kNone && DosFinishReplace(dos, files.ansi) != 0) error = kAnsi;
  if (error == RunError::kNone && DosFinishReplace(dos, files.ascii) != 0) error = kAscii;
  if (error == RunError::kNone && DosCommitReplace(dos, files.ansi) != 0) error = kAnsi;
  if (error == RunError::kNone && DosCommitReplace(dos, files.ascii) != 0) error = kAscii;
  return error;
}

RunError AbandonOutputFiles(RunOutput& output, Dos& dos, RunError error) {
  // Bulletins are pending when an item after them failed: line by line they
  // would have been written before it was read, so a write failing on them
  // is the error to report. Otherwise nothing is pending, or the pair is
  // closed already.
  const RunError writeError = FlushOutputPair(dos, output.pair);
  if (writeError != RunError::kNone) error = writeError;
  const int reason = dos.lastError;
  StopOutputPair(output.pair);
  DosAbandonReplace(dos, output.files.ansi);
  DosAbandonReplace(dos, output.files.ascii);
  dos.lastError = reason;
  return error;
}
