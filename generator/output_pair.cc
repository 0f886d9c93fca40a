#include "generator/output_pair.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "dos/dos_file.h"
#include "generator/layout_pieces.h"

namespace {

// Writes of about a mebibyte: the page cache takes large writes far more
// cheaply than one per bulletin.
constexpr size_t kFlushSize = 1024 * 1024;

// Appends a line from its parts, then CR LF and the page break line if any;
// `within79` drops blanks past column 79 at the line's end.
void AppendLine(std::string& pending, std::initializer_list<std::string_view> parts,
                const std::string* pageBreak, bool within79) {
  const size_t start = pending.size();
  for (std::string_view part : parts) pending.append(part);
  if (within79) {
    size_t end = pending.size();
    while (end - start > kBulletinColumns && pending[end - 1] == ' ') --end;
    pending.resize(end);
  }
  pending.append("\r\n");
  if (pageBreak != nullptr) pending.append(*pageBreak).append("\r\n");
}

// The failed write (or cut) of one file, with the errno it left.
Failure AnsiFailure(const Dos& dos, const OutputPair& pair) {
  return FileFailure(RunError::kAnsiWriteFailed, dos, pair.ansiName);
}
Failure AsciiFailure(const Dos& dos, const OutputPair& pair) {
  return FileFailure(RunError::kAsciiWriteFailed, dos, pair.asciiName);
}

// Writes `bytes`; how many went out (all of them unless the write failed).
size_t WriteSome(Dos& dos, DosHandle handle, std::string_view bytes, bool* ok) {
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, handle, bytes, &written, &status);
  *ok = status == 0 && written == bytes.size();
  return written;
}

// The first step that did not go out whole, given the bytes that did.
size_t FailedStep(const std::vector<size_t>& ends, size_t written) {
  return static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), written) - ends.begin());
}

// A write refused for want of room (a full disk, a quota, a file size
// limit), as opposed to a failing disk.
bool IsSpaceError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// After a write refused for want of room: both files are cut back to where
// this flush began and the steps written again one at a time, each to both
// files in turn, so that the write refused first is the one a line-by-line
// writer would have met (the colour block must not take the room the plain
// file's earlier lines would have had).
Failure WriteStepByStep(Dos& dos, OutputPair& pair, uint64_t ansiStart, uint64_t asciiStart) {
  if (DosCutFile(dos, pair.ansi, ansiStart) != 0) return AnsiFailure(dos, pair);
  if (DosCutFile(dos, pair.ascii, asciiStart) != 0) return AsciiFailure(dos, pair);
  const std::string_view ansi = pair.ansiPending, ascii = pair.asciiPending;
  size_t ansiFrom = 0, asciiFrom = 0;
  for (size_t step = 0; step < pair.ansiEnds.size(); ++step) {
    bool ok = true;
    WriteSome(dos, pair.ansi, ansi.substr(ansiFrom, pair.ansiEnds[step] - ansiFrom), &ok);
    if (!ok) return AnsiFailure(dos, pair);
    WriteSome(dos, pair.ascii, ascii.substr(asciiFrom, pair.asciiEnds[step] - asciiFrom), &ok);
    if (!ok) return AsciiFailure(dos, pair);
    ansiFrom = pair.ansiEnds[step];
    asciiFrom = pair.asciiEnds[step];
  }
  return {};
}

// The colour block failed for a reason other than room: line by line, the
// plain file would have had the steps before the one the colour file
// failed at written first.
Failure ChargeColorFailure(Dos& dos, OutputPair& pair, size_t ansiWritten) {
  Failure colorFailure = AnsiFailure(dos, pair);
  const size_t step = FailedStep(pair.ansiEnds, ansiWritten);
  const size_t before = step == 0 ? 0 : pair.asciiEnds[step - 1];
  bool ok = true;
  WriteSome(dos, pair.ascii, std::string_view(pair.asciiPending).substr(0, before), &ok);
  if (!ok) return AsciiFailure(dos, pair);
  return colorFailure;
}

// Both blocks, the colour one first; the error as line by line writing
// would have met it.
Failure WriteBlocks(Dos& dos, OutputPair& pair) {
  const uint64_t ansiStart = DosFileLength(dos, pair.ansi);
  const uint64_t asciiStart = DosFileLength(dos, pair.ascii);
  bool ok = true;
  const size_t ansiWritten = WriteSome(dos, pair.ansi, pair.ansiPending, &ok);
  if (ok) WriteSome(dos, pair.ascii, pair.asciiPending, &ok);
  if (ok) return {};
  if (IsSpaceError(dos.lastError)) return WriteStepByStep(dos, pair, ansiStart, asciiStart);
  if (ansiWritten < pair.ansiPending.size()) return ChargeColorFailure(dos, pair, ansiWritten);
  return AsciiFailure(dos, pair);
}

void ClearPending(OutputPair& pair) {
  pair.ansiPending.clear();
  pair.asciiPending.clear();
  pair.ansiEnds.clear();
  pair.asciiEnds.clear();
}

// Appends the step to both buffers and writes them once they are full.
// Returns a bool, not a Failure, since it runs once a line: the few
// failures wait in the pair.
bool AddStep(Dos& dos, OutputPair& pair, std::initializer_list<std::string_view> ansi,
             std::initializer_list<std::string_view> ascii, const std::string* pageBreak,
             bool bulletinLine) {
  if (!pair.open) return true;
  AppendLine(pair.ansiPending, ansi, pageBreak, false);
  pair.ansiEnds.push_back(pair.ansiPending.size());
  AppendLine(pair.asciiPending, ascii, pageBreak, bulletinLine);
  pair.asciiEnds.push_back(pair.asciiPending.size());
  return pair.ansiPending.size() < kFlushSize || !FlushOutputPair(dos, pair).Failed();
}

}  // namespace

void StartOutputPair(OutputPair& pair, DosHandle ansi, DosHandle ascii, std::string ansiName,
                     std::string asciiName) {
  pair = OutputPair{};
  pair.open = true;
  pair.ansi = ansi;
  pair.ascii = ascii;
  pair.ansiName = std::move(ansiName);
  pair.asciiName = std::move(asciiName);
  // Room for a block and the bulletin that fills it, taken once.
  pair.ansiPending.reserve(kFlushSize + kFlushSize / 4);
  pair.asciiPending.reserve(kFlushSize + kFlushSize / 4);
}

bool WriteOutputStep(Dos& dos, OutputPair& pair, std::string_view ansi, std::string_view ascii,
                     const std::string* pageBreak) {
  return AddStep(dos, pair, {ansi}, {ascii}, pageBreak, false);
}

bool WriteBulletinLine(Dos& dos, OutputPair& pair, std::initializer_list<std::string_view> ansi,
                       std::initializer_list<std::string_view> ascii,
                       const std::string* pageBreak) {
  return AddStep(dos, pair, ansi, ascii, pageBreak, true);
}

Failure FlushOutputPair(Dos& dos, OutputPair& pair) {
  if (!pair.open) return {};
  Failure failure = WriteBlocks(dos, pair);
  if (failure.Failed()) {
    StopOutputPair(pair);
    pair.failure = failure;
    return failure;
  }
  ClearPending(pair);
  return {};
}

void StopOutputPair(OutputPair& pair) {
  pair.open = false;
  ClearPending(pair);
}
