#include "generator/output_pair.h"

#include <algorithm>

#include "dos/dos_file.h"

namespace {

// Writes of about a mebibyte: the page cache takes large writes far more
// cheaply than one per bulletin.
constexpr size_t kFlushSize = 1024 * 1024;

constexpr size_t kPlainColumns = 79;

// Appends a line from its parts, then CR LF and the page break line if any;
// `within79` drops blanks past column 79 at the line's end.
void AppendLine(std::string& pending, std::initializer_list<std::string_view> parts,
                const std::string* pageBreak, bool within79) {
  const size_t start = pending.size();
  for (std::string_view part : parts) pending.append(part);
  if (within79) {
    size_t end = pending.size();
    while (end - start > kPlainColumns && pending[end - 1] == ' ') --end;
    pending.resize(end);
  }
  pending.append("\r\n");
  if (pageBreak != nullptr) pending.append(*pageBreak).append("\r\n");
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

void ClearPending(OutputPair& pair) {
  pair.ansiPending.clear();
  pair.asciiPending.clear();
  pair.ansiEnds.clear();
  pair.asciiEnds.clear();
}

void AddStep(OutputPair& pair, std::initializer_list<std::string_view> ansi,
             std::initializer_list<std::string_view> ascii, const std::string* pageBreak,
             bool bulletinLine) {
  AppendLine(pair.ansiPending, ansi, pageBreak, false);
  pair.ansiEnds.push_back(pair.ansiPending.size());
  AppendLine(pair.asciiPending, ascii, pageBreak, bulletinLine);
  pair.asciiEnds.push_back(pair.asciiPending.size());
}

}  // namespace

void StartOutputPair(OutputPair& pair, DosHandle ansi, DosHandle ascii) {
  pair = OutputPair{};
  pair.open = true;
  pair.ansi = ansi;
  pair.ascii = ascii;
  // Room for a block and the bulletin that fills it, taken once.
  pair.ansiPending.reserve(kFlushSize + kFlushSize / 4);
  pair.asciiPending.reserve(kFlushSize + kFlushSize / 4);
}

void AddOutputStep(OutputPair& pair, std::string_view ansi, std::string_view ascii,
                   const std::string* pageBreak) {
  AddStep(pair, {ansi}, {ascii}, pageBreak, false);
}

void AddBulletinLine(OutputPair& pair, std::initializer_list<std::string_view> ansi,
                     std::initializer_list<std::string_view> ascii, const std::string* pageBreak) {
  AddStep(pair, ansi, ascii, pageBreak, true);
}

bool OutputPairFull(const OutputPair& pair) { return pair.ansiPending.size() >= kFlushSize; }

RunError FlushOutputPair(Dos& dos, OutputPair& pair) {
  if (!pair.open) return RunError::kNone;
  bool ok = true;
  const size_t ansiWritten = WriteSome(dos, pair.ansi, pair.ansiPending, &ok);
  RunError error = RunError::kNone;
  if (!ok) {
    // Line by line, the plain file would have had the steps before the one
    // the colour file failed at written first.
    const size_t step = FailedStep(pair.ansiEnds, ansiWritten);
    const size_t before = step == 0 ? 0 : pair.asciiEnds[step - 1];
    const int reason = dos.lastError;
    WriteSome(dos, pair.ascii, std::string_view(pair.asciiPending).substr(0, before), &ok);
    if (ok) dos.lastError = reason;
    error = ok ? RunError::kAnsiWriteFailed : RunError::kAsciiWriteFailed;
  } else {
    WriteSome(dos, pair.ascii, pair.asciiPending, &ok);
    error = ok ? RunError::kNone : RunError::kAsciiWriteFailed;
  }
  if (error != RunError::kNone) {
    StopOutputPair(pair);
    return error;
  }
  ClearPending(pair);
  return RunError::kNone;
}

void StopOutputPair(OutputPair& pair) {
  pair.open = false;
  ClearPending(pair);
}
