#include "editor/save_config.h"

#include <cerrno>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "dos/dos_file.h"
#include "dos/dos_lock.h"
#include "dos/dos_replace.h"
#include "editor/menu.h"
#include "editor/notice_window.h"
#include "editor/palette.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

const uint8_t kSaveText = MakeAttribute(14, 0);

// 32766 as "32,766".
std::string WithThousands(uint64_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// Writes the bytes; false when they do not go out whole (a short write
// without a reason is a full disk).
bool WriteBytes(Pc& pc, DosHandle handle, const std::string& bytes) {
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(*pc.dos, handle, bytes, &written, &status);
  if (status == 0 && written != bytes.size()) pc.dos->lastError = ENOSPC;
  return status == 0 && written == bytes.size();
}

// Writes `bytes` in place of the settings file; the system's reason when
// that fails, the old file then as it was.
std::string WriteSettings(Pc& pc, const std::string& fileName, const std::string& bytes) {
  Dos& dos = *pc.dos;
  // Written beside the old file and put in its place only when complete.
  DosReplacement file;
  if (DosBeginReplace(dos, fileName, &file) != 0) {
    return DosFailureText(dos, DosHostName(dos, fileName));
  }
  bool written = WriteBytes(pc, file.handle, bytes) && DosFinishReplace(dos, file) == 0;
  if (written) {
    // Renamed over the old file under its lock, which a run holds from
    // reading the settings to its end: a run never works while another
    // starts on the new file. Waits (the window stays shown) while a run
    // holds it; a file system that cannot lock saves unlocked.
    const int lock = DosLockHostFile(file.targetPath);
    written = DosCommitReplace(dos, file) == 0;
    DosReleaseHostLock(lock);
  }
  const std::string reason = DosFailureText(dos, file.targetPath);
  DosAbandonReplace(dos, file);
  return written ? "" : reason;
}

}  // namespace

std::string SaveRefusal(const std::string& bytes) {
  if (bytes.size() > kConfigSizeLimit) {
    return "The settings would be " + WithThousands(bytes.size()) + " bytes; orvo reads at most " +
           WithThousands(kConfigSizeLimit) + ".";
  }
  ConfigRecord read;
  const int lines = SplitConfigLines(bytes, &read);
  if (lines < kConfigLineCount) {
    return "The settings would hold " + std::to_string(lines) + " lines; orvo needs " +
           std::to_string(kConfigLineCount) + ".";
  }
  const int bad = FirstLineOutOfRange(read);
  if (bad == 0) return "";
  const ConfigFieldInfo& info = FieldInfo(bad);
  if (!HasConfigNumber(read.Field(bad))) {
    return "Line " + std::to_string(bad) + " would hold no number orvo takes.";
  }
  return "Line " + std::to_string(bad) + " would hold a number orvo does not take: it takes " +
         std::to_string(info.minimum) + " to " + std::to_string(info.maximum) + ".";
}

bool SaveConfiguration(Pc& pc, EditorState& state) {
  WindowRequest request =
      PopupRequest(state, {.top = 10, .left = 31, .bottom = 12, .right = 49, .title = " Saving "});
  OpenWindow window = OpenFramedWindow(pc, request);
  if (!state.pathTest.validated) {
    PrintAt(pc, "UNVALIDATED", 11, 35, kSaveText);
    WaitSeconds(pc, 2);
    CloseFramedWindow(pc, window);
    return false;
  }
  PrintAt(pc, "Saving", 11, 38, kSaveText);
  // On a copy: a refused or failed save leaves every value as it was.
  ConfigRecord saved = state.settings.record;
  const MastheadChoice mastheads = MastheadsOf(state);
  NormaliseForSave(saved, mastheads, state.settings.keptEmpty);
  const std::string bytes = ConfigFileBytes(saved);
  std::string problem = SaveRefusal(bytes);
  if (!problem.empty()) problem += " Nothing was written.";
  if (problem.empty()) {
    const std::string reason = WriteSettings(pc, state.settings.configFileName, bytes);
    if (!reason.empty()) {
      problem = "The settings could not be written to " + state.settings.configFileName + " (" +
                reason + "); the file there is as it was.";
    }
  }
  CloseFramedWindow(pc, window);
  if (!problem.empty()) {
    ShowNotice(pc, state, " Not saved ", problem);
    return false;
  }
  // The editor goes on from what the file holds. The codes are edited, and
  // saved again, in caret notation.
  state.settings.record = saved;
  CodesToCaretNotation(state.settings.record);
  for (int line = 1; line <= kConfigLineCount; ++line) {
    state.settings.keptEmpty[line - 1] = saved.Field(line).empty();
  }
  if (mastheads.ansiNone) state.settings.ansiMastheadName = kNoMasthead;
  if (mastheads.asciiNone) state.settings.asciiMastheadName = kNoMasthead;
  return true;
}
