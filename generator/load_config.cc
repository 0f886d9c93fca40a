#include "generator/load_config.h"

#include "config/config_reader.h"
#include "dos/dos_file.h"
#include "dos/dos_lock.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "generator/output_files.h"

void ConvertSettings(RunSettings& settings) {
  for (int line = 1; line <= kConfigLineCount; ++line) {
    const bool number = FieldInfo(line).kind == FieldKind::kNumber;
    settings.numbers[line - 1] = number ? ConfigNumber(settings.record, line) : 0;
  }
}

namespace {

// Opens the settings file into `settings.handle` and waits for the lock that
// keeps runs on one settings file apart: on the file the name names once the
// lock is held, as a save renames a new file over the old one under the old
// one's lock. A host that cannot lock (some network file systems) runs
// unlocked. kNoSettingsName or kSettingsOpenFailed.
RunError OpenConfiguration(RunSettings& settings, Dos& dos) {
  if (settings.path.empty()) return RunError::kNoSettingsName;
  if (DosOpenLocked(dos, settings.path, &settings.handle) != 0) {
    return RunError::kSettingsOpenFailed;
  }
  return RunError::kNone;
}

// kSettingsDamaged for settings a run must not act on: a number line out of
// range (a count that reads as 0 would delete every item) or both bulletin
// files in one.
RunError CheckSettings(RunSettings& settings, RunFailure& failure, const Dos& dos) {
  failure.badConfigLine = FirstLineOutOfRange(settings.record);
  if (failure.badConfigLine != 0) {
    failure.configProblem = ConfigProblem::kOutOfRange;
    return RunError::kSettingsDamaged;
  }
  ConvertSettings(settings);
  if (DosSameFile(dos, AnsiOutputFileName(settings), AsciiOutputFileName(settings))) {
    failure.configProblem = ConfigProblem::kSameOutputFile;
    return RunError::kSettingsDamaged;
  }
  return RunError::kNone;
}

// Reads, splits, checks and converts the settings; kSettingsReadFailed,
// kSettingsDamaged or kSettingsReadShort.
RunError LoadConfiguration(RunSettings& settings, RunFailure& failure, Dos& dos, Console& console) {
  const DosHandle handle = settings.handle;
  uint32_t length = DosFileLength(dos, handle);
  // Far beyond any settings file; not worth the memory.
  if (length > kConfigSizeLimit) return RunError::kSettingsDamaged;
  std::string buffer(length, '\0');
  size_t bytesRead = 0;
  DosStatus status = 0;  // an empty file reads nothing and counts as read
  DosReadBlock(dos, handle, buffer, 1, length, &bytesRead, &status);
  if (status > 0) return RunError::kSettingsReadFailed;
  if (status < 0) {
    ConsoleLine(console);
    ConsoleLine(console);
    ConsoleLine(console, "Warning! Checking of CFG file size has failed.");
    return RunError::kSettingsReadShort;
  }
  ConsoleLine(console, "Configuration file successfully read.");
  if (SplitConfigLines(buffer, &settings.record) < kConfigLineCount) {
    return RunError::kSettingsDamaged;
  }
  return CheckSettings(settings, failure, dos);
}

}  // namespace

RunError LoadSettings(RunSettings& settings, RunFailure& failure, Dos& dos, Console& console) {
  const RunError error = OpenConfiguration(settings, dos);
  if (error != RunError::kNone) return error;
  return LoadConfiguration(settings, failure, dos, console);
}

void ReleaseSettings(RunSettings& settings, Dos& dos) {
  if (settings.handle != 0) DosClose(dos, settings.handle);
  settings.handle = 0;
}
