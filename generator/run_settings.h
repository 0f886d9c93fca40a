// The settings a run acts on: the settings file, its lines as read, and its
// number lines converted once, all reached by the line constants of
// config/config_fields.h.
#ifndef ORVO_GENERATOR_RUN_SETTINGS_H_
#define ORVO_GENERATOR_RUN_SETTINGS_H_

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "config/config_fields.h"
#include "config/config_record.h"
#include "dos/dos.h"

// How long a run waits for the settings file's lock unless told (--lock-wait).
inline constexpr int kDefaultLockWaitSeconds = 600;

struct RunSettings {
  std::string path;      // the settings file's DOS name
  DosHandle handle = 0;  // the settings file, open and locked while the run lasts
  ConfigRecord record;   // its lines as read
  // The number lines' values (index line - 1), converted once the record is
  // known to be complete and in range; 0 on the other lines.
  std::array<int16_t, kConfigLineCount> numbers{};
  // How long the settings file's lock is waited for; 0 without end.
  int lockWaitSeconds = kDefaultLockWaitSeconds;

  int16_t Number(int line) const {
    assert(FieldInfo(line).kind == FieldKind::kNumber);
    return numbers[line - 1];
  }
  void SetNumber(int line, int16_t value) {
    assert(FieldInfo(line).kind == FieldKind::kNumber);
    numbers[line - 1] = value;
  }
  const std::string& Text(int line) const { return record.Field(line); }
};

#endif  // ORVO_GENERATOR_RUN_SETTINGS_H_
