// Opening and loading the settings file named on the command line.
#ifndef ORVO_GENERATOR_LOAD_CONFIG_H_
#define ORVO_GENERATOR_LOAD_CONFIG_H_

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_state.h"

// Converts the number lines of `settings.record`, which must be complete and
// in range: each line the settings table calls a number, by its line.
void ConvertSettings(RunSettings& settings);

// Opens `settings.path`, waits for the lock that keeps a second run on the
// same settings file waiting until this one ends (at most
// `settings.lockWaitSeconds`), and loads the settings; kNoSettingsName,
// kSettingsOpenFailed (also for a file root must not trust),
// kSettingsStillLocked, kSettingsReadFailed, kSettingsDamaged or
// kSettingsReadShort. The file stays open and locked until
// ReleaseSettings, whether or not loading succeeded.
Failure LoadSettings(RunSettings& settings, Dos& dos, Console& console);

void ReleaseSettings(RunSettings& settings, Dos& dos);

#endif  // ORVO_GENERATOR_LOAD_CONFIG_H_
