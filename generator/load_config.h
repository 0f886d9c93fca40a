// Opening and loading the settings file named on the command line.
#ifndef ORVO_GENERATOR_LOAD_CONFIG_H_
#define ORVO_GENERATOR_LOAD_CONFIG_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/console.h"
#include "generator/run_state.h"
#include "services/dos.h"

// A settings file is a few hundred bytes; one this big is damaged.
inline constexpr uint32_t kConfigSizeLimit = 32766;

// The settings file name from the program's arguments: joined with single
// blanks, leading blanks skipped, a-z upper-cased, trailing blanks dropped.
std::string ConfigPathFromArguments(const std::vector<std::string_view>& arguments);

// Opens run.configPath; error 1 (no name) or 2. The handle stays open.
int OpenConfiguration(RunState& run, Dos& dos, DosHandle* handle);

// Fills run.settings from run.configRecord, which must be complete and in range.
void ConvertSettings(RunState& run);

// Reads, closes, splits, checks and converts the settings; error 3, 5 or 6.
int LoadConfiguration(RunState& run, Dos& dos, Console& console, DosHandle handle);

// Opens and loads run.configPath; error 1, 2, 3, 5 or 6.
int LoadSettings(RunState& run, Dos& dos, Console& console);

#endif  // ORVO_GENERATOR_LOAD_CONFIG_H_
