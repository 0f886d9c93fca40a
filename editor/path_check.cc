#include "editor/path_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "config/config_fields.h"
#include "config/config_writer.h"
#include "dos/dos_dir.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/qualify_name.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

constexpr int kMessageRow = 13;
constexpr int kMessageColumn = 18;
constexpr size_t kMessageWidth = 65 - kMessageColumn + 1;

struct Verdicts {
  Pc& pc;
  bool critical = false;
};

void Say(Pc& pc, const std::string& text) {
  PrintAt(pc, text.substr(0, kMessageWidth), kMessageRow, kMessageColumn, MakeAttribute(1, 3));
}

// A label and a path that stop at the window's right edge (column 65); a
// path too long for it shows its end, where paths differ, after "...".
void SayPath(Pc& pc, const std::string& label, const std::string& path) {
  if (label.size() + path.size() <= kMessageWidth) return Say(pc, label + path);
  const size_t kept = kMessageWidth - std::min(kMessageWidth, label.size() + 3);
  Say(pc, label + "..." + path.substr(path.size() - kept));
}

void ClearLine(Pc& pc) { PrintAt(pc, std::string(51, ' '), kMessageRow, 15, MakeAttribute(1, 3)); }

void Passed(Pc& pc) {
  ClearLine(pc);
  Say(pc, "VALIDATED");
  WaitSecondsOrKey(pc, 1);
}

// A path that must exist; a missing one is critical. An empty path that the
// opened file held is the working folder, as orvo reads it.
void TestDirectory(Verdicts& v, const std::string& label, const EditorState& state, int line) {
  const std::string& path = state.settings.record.Field(line);
  const bool workingFolder = path.empty() && state.settings.keptEmpty[line - 1];
  SayPath(v.pc, label, workingFolder ? "(the working folder)" : path);
  WaitSecondsOrKey(v.pc, 1);
  if (DosDirExists(*v.pc.dos, workingFolder ? "." : path)) return Passed(v.pc);
  Beep(v.pc);
  ClearLine(v.pc);
  v.critical = true;
  Say(v.pc, ">>>> Bad Path <<<<");
  WaitSecondsOrKey(v.pc, 2);
}

void Warn(Pc& pc, const std::string& consequence,
          const std::string& headline = ">>>> WARNING - file or path is bad <<<<") {
  Beep(pc);
  ClearLine(pc);
  Say(pc, headline);
  WaitSecondsOrKey(pc, 2);
  ClearLine(pc);
  Say(pc, consequence);
  WaitSecondsOrKey(pc, 2);
}

// A masthead that cannot be read is saved as "NONE"; not critical. The line
// is tested as saving joins it; a "NONE" line has no file to test.
void TestMasthead(Verdicts& v, const std::string& label, const std::string& line,
                  const std::string& consequence, bool& none) {
  none = false;
  SayPath(v.pc, label, line);
  WaitSecondsOrKey(v.pc, 1);
  if (line == kNoMasthead || DosFileExists(*v.pc.dos, line)) return Passed(v.pc);
  Warn(v.pc, consequence);
  none = true;
}

// Why saving could not write the settings file `name`, a well-formed name;
// empty when it could.
std::string WhyNotWritable(Dos& dos, const std::string& name) {
  ResolvedName resolved;
  if (ResolveDosName(dos, CutDosName(name, kDosNameLimit), &resolved) != 0) {
    return "folder does not exist";
  }
  if (resolved.isDirectory) return "is a folder";
  if (resolved.leafFound && !S_ISREG(resolved.leafMode) && !S_ISLNK(resolved.leafMode)) {
    return "is not a regular file";
  }
  if (DosCheckReplace(dos, name) == 0) return {};
  if (access(resolved.hostDir.c_str(), W_OK | X_OK) != 0) return "folder cannot be written";
  return "file cannot be written";
}

// The name as saving takes it: well-formed, in a folder that exists and may
// be written, not a folder itself, and not a file that may not be replaced.
void TestConfigName(Verdicts& v, const std::string& name) {
  SayPath(v.pc, "Checking Config: ", name);
  WaitSecondsOrKey(v.pc, 1);
  const int verdict = CheckFileSpec(*v.pc.dos, name, "").result;
  std::string problem;
  if (verdict == kSpecNoDirectory) {
    problem = "folder does not exist";
  } else if (verdict == kSpecValid) {
    problem = WhyNotWritable(*v.pc.dos, name);
    if (problem.empty()) return Passed(v.pc);
  }
  v.critical = true;
  if (problem.empty()) return Warn(v.pc, "Configuration filename or path is bad.");
  Warn(v.pc, "Configuration filename or path is bad.", ">>>> " + problem + " <<<<");
}

}  // namespace

void TestPaths(Pc& pc, EditorState& state) {
  WindowRequest request =
      PopupRequest(state, {.top = 12,
                           .left = 15,
                           .bottom = 14,
                           .right = 65,
                           .background = 3,
                           .title = " Testing all data paths and variables provided "});
  OpenWindow window = OpenFramedWindow(pc, request);
  Verdicts v{pc};
  TestDirectory(v, "Output path: ", state, kOutputPath);
  ClearLine(pc);
  TestDirectory(v, "Input path: ", state, kInputPath);
  ClearLine(pc);
  const MastheadChoice m = MastheadsOf(state);
  TestMasthead(v, "ANSI MHead: ", MastheadLine(m.path, m.ansiName, m.ansiSeparator),
               "ANSI MastHead path and name will be NONE", state.pathTest.ansiMastheadNone);
  ClearLine(pc);
  TestMasthead(v, "ASCII MHead: ", MastheadLine(m.path, m.asciiName, m.asciiSeparator),
               "ASCII MastHead path and name will be NONE", state.pathTest.asciiMastheadNone);
  ClearLine(pc);
  TestConfigName(v, state.settings.configFileName);
  ClearLine(pc);
  Say(pc, v.critical ? "Critical errors detected." : "All options good.");
  WaitSecondsOrKey(pc, 3);
  state.pathTest.validated = !v.critical;
  CloseFramedWindow(pc, window);
}
