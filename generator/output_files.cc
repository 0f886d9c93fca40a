#include "generator/output_files.h"

#include "services/dos_copy.h"
#include "services/dos_file.h"
#include "services/dos_path.h"

namespace {

constexpr char kEndOfFileMark = '\x1A';

// Creates `name` empty, or empties it.
int CreateEmpty(Dos& dos, const std::string& name, int createError) {
  DosHandle handle = 0;
  if (!FitsDosName(name) || DosCreate(dos, name, 0, &handle) != 0) return createError;
  DosClose(dos, handle);
  return 0;
}

// Error 16 or 17 names the file it failed on in `failedName`.
int CopyMasthead(Dos& dos, const std::string& name, const std::string& masthead,
                 std::string* failedName) {
  if (!HasMasthead(masthead)) return 0;
  if (DosDelete(dos, name) != 0) {
    *failedName = name;
    return 16;
  }
  if (!FitsDosName(masthead)) {
    *failedName = masthead;
    return 17;
  }
  // A DOS error means the masthead could not be opened; -1, that the
  // bulletin file could not be made or written.
  if (DosStatus status = DosCopyKeepDate(dos, masthead, name); status != 0) {
    *failedName = status > 0 ? masthead : name;
    return 17;
  }
  return 0;
}

// Where the bulletins start in a file holding a masthead: at its first
// end-of-file mark, which is cut off with whatever follows it (a display
// program stops at the mark), or else at its end. Returns that offset.
uint32_t PositionBehindMasthead(Dos& dos, DosHandle handle) {
  const uint32_t length = DosFileLength(dos, handle);
  std::string block;
  for (uint32_t offset = 0; offset < length; offset += 4096) {
    size_t got = 0;
    DosStatus status = 0;
    block.clear();
    DosReadBlock(dos, handle, block, 1, std::min<uint32_t>(4096, length - offset), &got, &status);
    if (status > 0 || got == 0) break;
    size_t mark = std::string_view(block).substr(0, got).find(kEndOfFileMark);
    if (mark != std::string::npos) {
      const uint32_t start = offset + static_cast<uint32_t>(mark);
      DosSeekAbsolute(dos, handle, start + 1);
      DosTruncateHere(dos, handle);
      return start;
    }
  }
  DosSeekAbsolute(dos, handle, length + 1);
  return length;
}

int OpenOne(Dos& dos, const std::string& name, const std::string& masthead, DosHandle* handle,
            uint32_t* offset, int openError) {
  if (!FitsDosName(name) || DosOpen(dos, name, 2, 0, handle) != 0) return openError;
  *offset = HasMasthead(masthead) ? PositionBehindMasthead(dos, *handle) : 0;
  return 0;
}

}  // namespace

std::string AnsiOutputFileName(const RunSettings& settings) {
  return settings.outputPath + settings.ansiOutputName;
}

std::string AsciiOutputFileName(const RunSettings& settings) {
  return settings.outputPath + settings.asciiOutputName;
}

int PrepareOutputFiles(RunState& run, Dos& dos) {
  const RunSettings& s = run.settings;
  int error = CreateEmpty(dos, AnsiOutputFileName(s), 14);
  if (error == 0) error = CreateEmpty(dos, AsciiOutputFileName(s), 15);
  if (error == 0) error = CopyMasthead(dos, AnsiOutputFileName(s), s.ansiMasthead, &run.failedName);
  if (error == 0)
    error = CopyMasthead(dos, AsciiOutputFileName(s), s.asciiMasthead, &run.failedName);
  return error;
}

int OpenOutputFiles(RunState& run, Dos& dos) {
  const RunSettings& s = run.settings;
  DosHandle ansi = 0, ascii = 0;
  uint32_t ansiOffset = 0, asciiOffset = 0;
  int error = OpenOne(dos, AnsiOutputFileName(s), s.ansiMasthead, &ansi, &ansiOffset, 14);
  if (error != 0) return error;
  error = OpenOne(dos, AsciiOutputFileName(s), s.asciiMasthead, &ascii, &asciiOffset, 15);
  if (error != 0) {
    DosClose(dos, ansi);
    return error;
  }
  StartOutputPair(run.output, ansi, ansiOffset, ascii);
  return 0;
}
