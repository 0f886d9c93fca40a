#include "editor/save_config.h"

#include "config/config_fields.h"
#include "config/config_writer.h"
#include "dos/dos_file.h"
#include "dos/dos_lock.h"
#include "dos/dos_replace.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

const uint8_t kSaveText = MakeAttribute(14, 0);

// Bell, a cleared screen and the reason on its first line.
void GoDown(Pc& pc, EditorState& state, const char* message) {
  Beep(pc);
  ConsoleClear(pc);
  ConsoleWrite(pc, message);
  state.failed = true;
  state.failureMessage = message;
}

// Writes every line; false at the first that does not go out whole.
bool WriteLines(Pc& pc, DosHandle handle, const ConfigRecord& record) {
  for (int line = 1; line <= kConfigLineCount; ++line) {
    const std::string text = ConfigFileLine(record, line);
    size_t written = 0;
    DosStatus status = 0;
    DosWriteString(*pc.dos, handle, text, &written, &status);
    if (status != 0 || written != text.size()) return false;
  }
  return true;
}

}  // namespace

bool SaveConfiguration(Pc& pc, EditorState& state) {
  WindowRequest request =
      PopupRequest(state, {.top = 10, .left = 31, .bottom = 12, .right = 49, .title = " Saving "});
  OpenWindow window = OpenFramedWindow(pc, request);
  if (!state.pathsValidated) {
    PrintAt(pc, "UNVALIDATED", 11, 35, kSaveText, kShownPage, kWaitRetrace);
    WaitSeconds(pc, 2);
    CloseFramedWindow(pc, window);
    return false;
  }
  PrintAt(pc, "Saving", 11, 38, kSaveText, kShownPage, kWaitRetrace);
  NormaliseForSave(state.record,
                   {state.mastheadPath, state.ansiMastheadName, state.asciiMastheadName,
                    state.ansiMastheadNone, state.asciiMastheadNone});
  // Written beside the old file and put in its place only when complete, so
  // a failed save leaves the old settings as they were.
  DosReplacement file;
  if (DosBeginReplace(*pc.dos, state.configFileName, &file) != 0) {
    GoDown(pc, state, "Unable to open configuration file! Going down.");
    return false;
  }
  bool written = WriteLines(pc, file.handle, state.record) && DosFinishReplace(*pc.dos, file) == 0;
  if (written) {
    // Renamed over the old file under its lock, which a run holds from
    // reading the settings to its end: a run never works while another
    // starts on the new file. Waits (the window stays shown) while a run
    // holds it; a file system that cannot lock saves unlocked.
    const int lock = DosLockHostFile(file.targetPath);
    written = DosCommitReplace(*pc.dos, file) == 0;
    DosReleaseHostLock(lock);
  }
  DosAbandonReplace(*pc.dos, file);
  if (!written) {
    GoDown(pc, state, "Critical error writing configuration file.");
    return false;
  }
  // The codes are edited, and saved again, in caret notation: held as the
  // converted characters, a "^" among them would be converted once more.
  CodesToCaretNotation(state.record);
  CloseFramedWindow(pc, window);
  return true;
}
