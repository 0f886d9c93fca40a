#include "generator/load_config.h"

#include <string>
#include <utility>

#include "config/config_reader.h"
#include "dos/dos_file.h"
#include "dos/dos_lock.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "dos/dos_trust.h"
#include "generator/output_files.h"

void ConvertSettings(RunSettings& settings) {
  for (int line = 1; line <= kConfigLineCount; ++line) {
    const bool number = FieldInfo(line).kind == FieldKind::kNumber;
    settings.numbers[line - 1] = number ? ConfigNumber(settings.record, line) : 0;
  }
}

namespace {

// The settings file refused as `kind` of kSettingsDamaged.
Failure Damaged(const RunSettings& settings, FailureCase kind, int line = 0) {
  Failure failure;
  failure.code = RunError::kSettingsDamaged;
  failure.kind = kind;
  failure.file = settings.path;
  failure.line = line;
  return failure;
}

// The failure of a settings file DosOpenLocked refused.
Failure Refused(const RunSettings& settings, const DosLockRefusal& refusal) {
  Failure failure{.file = settings.path};
  if (!refusal.distrust.empty()) {
    failure.code = RunError::kSettingsOpenFailed;
    failure.kind = FailureCase::kNotTrusted;
    failure.detail = refusal.distrust;
  } else {
    failure.code = RunError::kSettingsStillLocked;
    failure.kind = refusal.holder > 0 ? FailureCase::kOnly : FailureCase::kHolderUnknown;
    failure.found = static_cast<size_t>(refusal.holder);
    failure.limit = static_cast<size_t>(settings.lockWaitSeconds);
  }
  return failure;
}

// Opens the settings file into `settings.handle` and waits for the lock that
// keeps runs on one settings file apart, up to `settings.lockWaitSeconds`:
// on the file the name names once the lock is held, as a save renames a new
// file over the old one under the old one's lock. A host that cannot lock
// (some network file systems) runs unlocked. Root takes only a file no
// other user can change (dos_trust.h), before waiting for its lock.
// kNoSettingsName, kSettingsOpenFailed or kSettingsStillLocked.
Failure OpenConfiguration(RunSettings& settings, Dos& dos) {
  if (settings.path.empty()) return {.code = RunError::kNoSettingsName};
  const DosLockRules rules{.waitSeconds = settings.lockWaitSeconds,
                           .trustedOnly = DosTrustNeeded()};
  DosLockRefusal refusal;
  if (DosOpenLocked(dos, settings.path, &settings.handle, rules, &refusal) == 0) return {};
  if (!refusal.distrust.empty() || refusal.stillLocked) return Refused(settings, refusal);
  return FileFailure(RunError::kSettingsOpenFailed, dos, settings.path);
}

// The settings file refused as incomplete: `detail` says what it has.
Failure Incomplete(const RunSettings& settings, std::string detail) {
  Failure failure = Damaged(settings, FailureCase::kIncomplete);
  failure.detail = std::move(detail);
  return failure;
}

// What a short settings file has: "it has 12 lines".
std::string LinesFound(int lines) {
  if (lines == 0) return "it is empty";
  return "it has " + std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

// `text` without the blanks and tabs around it.
std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// kSettingsDamaged for settings a run must not act on: a number line out of
// range (a count that reads as 0 would delete every item) or both bulletin
// files in one.
Failure CheckSettings(RunSettings& settings, const Dos& dos) {
  if (const int line = FirstLineOutOfRange(settings.record); line != 0) {
    const std::string& text = settings.record.Field(line);
    const bool number = HasConfigNumber(text);
    Failure failure =
        Damaged(settings, number ? FailureCase::kOutOfRange : FailureCase::kNotANumber, line);
    failure.detail = number ? Trimmed(text) : text;
    return failure;
  }
  ConvertSettings(settings);
  if (DosSameFile(dos, AnsiOutputFileName(settings), AsciiOutputFileName(settings))) {
    Failure failure = Damaged(settings, FailureCase::kSameOutputFile, kAsciiOutputName);
    failure.detail = DosHostName(dos, AnsiOutputFileName(settings));
    return failure;
  }
  return {};
}

// Reads, splits, checks and converts the settings; kSettingsReadFailed,
// kSettingsDamaged or kSettingsReadShort.
Failure LoadConfiguration(RunSettings& settings, Dos& dos, Console& console) {
  const DosHandle handle = settings.handle;
  const uint64_t length = DosFileLength(dos, handle);
  // Far beyond any settings file; not worth the memory.
  if (length > kConfigSizeLimit) {
    return Incomplete(settings, "it has " + std::to_string(length) + " bytes");
  }
  std::string buffer(length, '\0');
  size_t bytesRead = 0;
  DosStatus status = 0;  // an empty file reads nothing and counts as read
  DosReadBlock(dos, handle, buffer, length, &bytesRead, &status);
  if (status > 0) return FileFailure(RunError::kSettingsReadFailed, dos, settings.path);
  if (status < 0) {
    ConsoleLine(console);
    ConsoleLine(console);
    ConsoleLine(console, "Warning! Checking of CFG file size has failed.");
    return {.code = RunError::kSettingsReadShort, .file = settings.path};
  }
  ConsoleLine(console, "Configuration file successfully read.");
  if (const int lines = SplitConfigLines(buffer, &settings.record); lines < kConfigLineCount) {
    return Incomplete(settings, LinesFound(lines));
  }
  return CheckSettings(settings, dos);
}

}  // namespace

Failure LoadSettings(RunSettings& settings, Dos& dos, Console& console) {
  Failure failure = OpenConfiguration(settings, dos);
  if (failure.Failed()) return failure;
  return LoadConfiguration(settings, dos, console);
}

void ReleaseSettings(RunSettings& settings, Dos& dos) {
  if (settings.handle != 0) DosClose(dos, settings.handle);
  settings.handle = 0;
}
