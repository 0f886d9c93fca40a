#include "editor/path_check.h"

#include <string>

#include "config/config_fields.h"
#include "dos/dos_dir.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/qualify_name.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

constexpr int kMessageRow = 13;

struct Verdicts {
  Pc& pc;
  bool critical = false;
};

// Messages stop at the window's right edge (column 65): a long masthead
// name would otherwise run past the saved screen and stay behind.
void Say(Pc& pc, const std::string& text) {
  PrintAt(pc, text.substr(0, 65 - 18 + 1), kMessageRow, 18, MakeAttribute(1, 3), kShownPage,
          kWaitRetrace);
}

void ClearLine(Pc& pc) {
  PrintAt(pc, std::string(51, ' '), kMessageRow, 15, MakeAttribute(1, 3), kShownPage, kWaitRetrace);
}

void Passed(Pc& pc) {
  ClearLine(pc);
  Say(pc, "VALIDATED");
  WaitSecondsOrKey(pc, 1);
}

// A path that must exist; a missing one is critical.
void TestDirectory(Verdicts& v, const std::string& label, const std::string& path) {
  Say(v.pc, label + path);
  WaitSecondsOrKey(v.pc, 1);
  if (DosDirExists(*v.pc.dos, path) != 0) return Passed(v.pc);
  Beep(v.pc);
  ClearLine(v.pc);
  v.critical = true;
  Say(v.pc, ">>>> Bad Path <<<<");
  WaitSecondsOrKey(v.pc, 2);
}

void Warn(Pc& pc, const std::string& consequence) {
  Beep(pc);
  ClearLine(pc);
  Say(pc, ">>>> WARNING - file or path is bad <<<<");
  WaitSecondsOrKey(pc, 2);
  ClearLine(pc);
  Say(pc, consequence);
  WaitSecondsOrKey(pc, 2);
}

// A masthead that cannot be read is saved as "NONE"; not critical.
void TestMasthead(Verdicts& v, const std::string& label, const std::string& name,
                  const std::string& consequence, bool& none) {
  none = false;
  Say(v.pc, label + name);
  WaitSecondsOrKey(v.pc, 1);
  if (DosFileExists(*v.pc.dos, name) != 0) return Passed(v.pc);
  Warn(v.pc, consequence);
  none = true;
}

void TestConfigName(Verdicts& v, const std::string& name) {
  Say(v.pc, "Checking Config: " + name);
  WaitSecondsOrKey(v.pc, 1);
  if (CheckFileSpec(*v.pc.dos, name, "").result == kSpecValid) return Passed(v.pc);
  Warn(v.pc, "Configuration filename or path is bad.");
  v.critical = true;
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
  const ConfigRecord& record = state.record;
  TestDirectory(v, "Output path: ", record.Field(kOutputPath));
  ClearLine(pc);
  TestDirectory(v, "Input path: ", record.Field(kInputPath));
  ClearLine(pc);
  TestMasthead(v, "ANSI MHead: ", state.mastheadPath + "\\" + state.ansiMastheadName,
               "ANSI MastHead path and name will be NONE", state.ansiMastheadNone);
  ClearLine(pc);
  TestMasthead(v, "ASCII MHead: ", state.mastheadPath + "\\" + state.asciiMastheadName,
               "ASCII MastHead path and name will be NONE", state.asciiMastheadNone);
  ClearLine(pc);
  TestConfigName(v, state.configFileName);
  ClearLine(pc);
  Say(pc, v.critical ? "Critical errors detected." : "All options good.");
  WaitSecondsOrKey(pc, 3);
  state.pathsValidated = !v.critical;
  CloseFramedWindow(pc, window);
}
