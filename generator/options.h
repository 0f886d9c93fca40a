// orvo's command line: options anywhere, the settings file's name the one
// operand.
#ifndef ORVO_GENERATOR_OPTIONS_H_
#define ORVO_GENERATOR_OPTIONS_H_

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "generator/output_files.h"
#include "generator/run_state.h"

struct OrvoOptions {
  bool help = false;
  bool version = false;
  bool check = false;    // a dry run: report, change nothing
  bool preview = false;  // show the colour bulletin, change nothing
  bool quiet = false;    // print nothing after a successful run
  // How long the settings file's lock is waited for; 0 without end.
  int lockWaitSeconds = kDefaultLockWaitSeconds;
  ItemOptions items;
  LayoutSeed layoutSeed = LayoutSeed::kClock;  // what draws the layouts of modes 4-6
  OutputOptions output;
  std::vector<std::string_view> operands;  // the settings file's name, as typed
};

inline constexpr const char* kOrvoUsage = "Usage: orvo [OPTION]... CONFIGFILE\n";

// Reads `arguments` (after the program's name). "--" ends the options. False
// with `error` set for an unknown option, a missing or bad value (a bad one
// named with the values the option takes), or more than one operand. Board
// and format names are taken in any case.
bool ParseOrvoOptions(const std::vector<std::string_view>& arguments, OrvoOptions* options,
                      std::string* error);

// When the run started, as the files show it.
struct RunDate {
  std::string sauce;     // CCYYMMDD
  std::string datetime;  // 2026-12-25T01:30:00+0100
  std::string shown;     // 25 December 2026, 01:30
};
RunDate RunDateOf(std::time_t when);

// Puts the options into the run's state, with the run's date.
void ApplyOrvoOptions(const OrvoOptions& options, const RunDate& date, RunState& run);

// The usage line, what orvo does, and one line for each option.
std::string OrvoHelp();

#endif  // ORVO_GENERATOR_OPTIONS_H_
