#include "editor/open_settings.h"

#include <sys/stat.h>

#include <algorithm>

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "editor/menu.h"

namespace {

constexpr char kSeparator = '\\';

std::vector<std::string> SplitParts(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = line.find(kSeparator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(line.substr(start, end - start));
  }
  parts.push_back(line.substr(start));
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) {
    if (i > from) text += kSeparator;
    text += parts[i];
  }
  return text;
}

// The number of folder parts the two lines share from their start.
size_t CommonFolders(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  size_t k = 0;
  while (k + 1 < a.size() && k + 1 < b.size() && a[k] == b[k]) ++k;
  return k;
}

// Why `file` could not be opened: what it is when it is no file to read,
// else the host's reason.
std::string WhyNotOpened(Dos& dos, const std::string& file) {
  const int reason = dos.lastError;
  ResolvedName resolved;
  if (ResolveDosName(dos, CutDosName(file, kDosNameLimit), &resolved) == 0) {
    if (resolved.isDirectory) return "it is a folder";
    if (resolved.leafFound && !S_ISREG(resolved.leafMode) && !S_ISLNK(resolved.leafMode)) {
      return "it is not a regular file";
    }
  }
  return DosReasonText(reason);
}

// The file's bytes, or why they cannot be had (empty for a file that does
// not exist).
bool ReadSettingsBytes(Dos& dos, const std::string& file, std::string* bytes,
                       std::string* problem) {
  DosHandle handle = 0;
  const DosStatus status = DosOpen(dos, file, kDosRead, kDosShareCompatible, &handle);
  if (status == kDosFileNotFound || status == kDosPathNotFound) return false;
  if (status != 0) {
    *problem = WhyNotOpened(dos, file);
    return false;
  }
  const uint32_t length = DosFileLength(dos, handle);
  if (length > kConfigSizeLimit) {
    DosClose(dos, handle);
    *problem = "it is far too big for settings, " + std::to_string(length) + " bytes";
    return false;
  }
  size_t got = 0;
  DosStatus read = 0;
  DosReadBlock(dos, handle, *bytes, 1, length, &got, &read);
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
      state.record.Field(line) = record.Field(line);
    } else {
      replaced.push_back(line);
    }
  }
  return replaced;
}

void TakeMastheads(EditorState& state, std::vector<int>& replaced) {
  ConfigRecord& record = state.record;
  const MastheadSplit split =
      SplitMastheads(record.Field(kAnsiMasthead), record.Field(kAsciiMasthead));
  for (int line : {kAnsiMasthead, kAsciiMasthead}) {
    if (line == kAnsiMasthead ? split.ansiKept : split.asciiKept) continue;
    record.Field(line) = EditorStartValue(line);
    replaced.push_back(line);
  }
  std::sort(replaced.begin(), replaced.end());
  replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
  state.mastheadPath = split.path;
  state.ansiMastheadName = split.ansiName;
  state.asciiMastheadName = split.asciiName;
}

}  // namespace

MastheadSplit SplitMastheads(const std::string& ansiLine, const std::string& asciiLine) {
  MastheadSplit split;
  const std::vector<std::string> a = SplitParts(ansiLine), b = SplitParts(asciiLine);
  // A line is the folder, a backslash and the name: it needs a backslash.
  split.ansiKept = ansiLine == kNoMasthead || a.size() >= 2;
  split.asciiKept = asciiLine == kNoMasthead || b.size() >= 2;
  const bool ansi = ansiLine != kNoMasthead && split.ansiKept;
  bool ascii = asciiLine != kNoMasthead && split.asciiKept;
  size_t folders = 0;
  if (ansi && ascii) {
    folders = CommonFolders(a, b);
    // No folder in common: the editor's one path cannot give both lines.
    if (folders == 0) split.asciiKept = ascii = false;
  }
  if (!(ansi && ascii)) folders = ansi ? a.size() - 1 : ascii ? b.size() - 1 : 0;
  split.path = JoinParts(ansi ? a : b, 0, folders);
  if (ansi) split.ansiName = JoinParts(a, folders, a.size());
  if (ascii) split.asciiName = JoinParts(b, folders, b.size());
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
  state.configFileName = file;
  std::string bytes, problem;
  if (!ReadSettingsBytes(dos, file, &bytes, &problem)) {
    if (!problem.empty()) {
      state.openNotice = "The file cannot be used (" + problem + "); every value is its default.";
    }
    return state;
  }
  state.fromFile = true;
  ConfigRecord record;
  const int taken = SplitConfigLines(bytes, &record);
  std::vector<int> replaced = TakeLines(record, taken, state);
  TakeMastheads(state, replaced);
  CodesToCaretNotation(state.record);
  TakeWorkingColors(state);  // the test pattern and the Colors menu start from them
  // The Format menu marks the layout from its first opening.
  state.formatMenuVisited = kMenuTopRow;
  if (!replaced.empty()) {
    // Missing, out of range, or a masthead the one masthead path cannot hold.
    state.openNotice = NameLines(replaced) + " could not be used and now " +
                       (replaced.size() == 1 ? "holds its default." : "hold their defaults.");
  }
  return state;
}
