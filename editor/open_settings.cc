#include "editor/open_settings.h"

#include <sys/stat.h>

#include <algorithm>

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "editor/menu.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where `line` may be cut into a folder and a name: at a separator that
// ends a folder (not the first character, not right after another
// separator), leaving a name that does not read as "NONE".
bool IsCut(const std::string& line, size_t at) {
  return at > 0 && at < line.size() && IsSeparator(line[at]) && !IsSeparator(line[at - 1]) &&
         line.compare(at + 1, std::string::npos, kNoMasthead) != 0;
}

// Why `file` could not be opened: what it is when it is no file to read,
// else the host's reason.
std::string WhyNotOpened(Dos& dos, const std::string& file) {
  std::string reason = DosFailureText(dos, DosHostName(dos, file));
  ResolvedName resolved;
  if (ResolveDosName(dos, CutDosName(file, kDosNameLimit), &resolved) == 0) {
    if (resolved.isDirectory) return "it is a folder";
    if (resolved.leafFound && !S_ISREG(resolved.leafMode) && !S_ISLNK(resolved.leafMode)) {
      return "it is not a regular file";
    }
  }
  return reason;
}

// The file's bytes, or why they cannot be had (empty for a file that does
// not exist).
bool ReadSettingsBytes(Dos& dos, const std::string& file, std::string* bytes,
                       std::string* problem) {
  DosHandle handle = 0;
  const DosStatus status = DosOpen(dos, file, kDosRead, &handle);
  if (status == kDosFileNotFound || status == kDosPathNotFound) return false;
  if (status != 0) {
    *problem = WhyNotOpened(dos, file);
    return false;
  }
  const uint64_t length = DosFileLength(dos, handle);
  if (length > kConfigSizeLimit) {
    DosClose(dos, handle);
    *problem = "it is far too big for settings, " + std::to_string(length) + " bytes";
    return false;
  }
  size_t got = 0;
  DosStatus read = 0;
  DosReadBlock(dos, handle, *bytes, length, &got, &read);
  DosClose(dos, handle);
  if (read > 0) {
    *problem = DosReasonText(dos.lastError);
    bytes->clear();
    return false;
  }
  bytes->resize(got);
  return true;
}

// Takes the record's usable lines into the state; the others are listed.
std::vector<int> TakeLines(const ConfigRecord& record, int taken, EditorState& state) {
  std::vector<int> replaced;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    if (line <= taken && ConfigLineInRange(record, line)) {
      state.settings.record.Field(line) = record.Field(line);
      state.settings.keptEmpty[line - 1] = record.Field(line).empty();
    } else {
      replaced.push_back(line);
    }
  }
  return replaced;
}

void TakeMastheads(EditorState& state) {
  const MastheadSplit split = SplitMastheads(state.settings.record.Field(kAnsiMasthead),
                                             state.settings.record.Field(kAsciiMasthead));
  state.settings.mastheadPath = split.path;
  state.settings.ansiMastheadName = split.ansiName;
  state.settings.asciiMastheadName = split.asciiName;
  state.settings.ansiMastheadSeparator = split.ansiSeparator;
  state.settings.asciiMastheadSeparator = split.asciiSeparator;
}

}  // namespace

MastheadSplit SplitMastheads(const std::string& ansiLine, const std::string& asciiLine) {
  const bool ansi = ansiLine != kNoMasthead, ascii = asciiLine != kNoMasthead;
  // The longest cut both lines allow, with the same bytes before it.
  size_t cut = 0;
  if (ansi || ascii) {
    const std::string& first = ansi ? ansiLine : asciiLine;
    for (size_t at = first.size(); at-- > 1 && cut == 0;) {
      if (ansi && !IsCut(ansiLine, at)) continue;
      if (ascii && !IsCut(asciiLine, at)) continue;
      if (ansi && ascii && ansiLine.compare(0, at, asciiLine, 0, at) != 0) continue;
      cut = at;
    }
  }
  MastheadSplit split;
  split.path = cut == 0 ? "" : (ansi ? ansiLine : asciiLine).substr(0, cut);
  split.ansiName = ansi && cut > 0 ? ansiLine.substr(cut + 1) : ansiLine;
  split.asciiName = ascii && cut > 0 ? asciiLine.substr(cut + 1) : asciiLine;
  if (ansi && cut > 0) split.ansiSeparator = ansiLine[cut];
  if (ascii && cut > 0) split.asciiSeparator = asciiLine[cut];
  return split;
}

std::string NameLines(const std::vector<int>& lines) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    runs.push_back(j - i >= 2 ? std::to_string(lines[i]) + "-" + std::to_string(lines[j])
                              : std::to_string(lines[i]));
    if (j - i == 1) runs.push_back(std::to_string(lines[j]));
    i = j + 1;
  }
  std::string text = lines.size() == 1 ? "Line " : "Lines ";
  for (size_t k = 0; k < runs.size(); ++k) {
    if (k > 0) text += k + 1 == runs.size() ? " and " : ", ";
    text += runs[k];
  }
  return text;
}

EditorState OpenSettingsFile(Dos& dos, const std::string& file) {
  EditorState state = MakeEditorState();
  state.settings.configFileName = file;
  std::string bytes, problem;
  if (!ReadSettingsBytes(dos, file, &bytes, &problem)) {
    if (!problem.empty()) {
      state.ui.openNotice =
          "The file cannot be used (" + problem + "); every value is its default.";
    }
    return state;
  }
  state.ui.fromFile = true;
  ConfigRecord record;
  const int taken = SplitConfigLines(bytes, &record);
  std::vector<int> replaced = TakeLines(record, taken, state);
  TakeMastheads(state);
  CodesToCaretNotation(state.settings.record);
  TakeWorkingColors(state);  // the test pattern and the Colors menu start from them
  // The Format menu marks the layout from its first opening.
  state.ui.formatMenuVisited = kMenuTopRow;
  if (!replaced.empty()) {
    // Missing or out of range.
    state.ui.openNotice = NameLines(replaced) + " could not be used and now " +
                          (replaced.size() == 1 ? "holds its default." : "hold their defaults.");
  }
  return state;
}
