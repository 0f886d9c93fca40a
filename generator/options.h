// orvo's command line: options anywhere, the settings file's name the one
// operand.
#ifndef ORVO_GENERATOR_OPTIONS_H_
#define ORVO_GENERATOR_OPTIONS_H_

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
  bool quiet = false;  // print nothing after a successful run
  ItemOptions items;
  OutputOptions output;
  std::vector<std::string_view> operands;  // the settings file's name, as typed
};

inline constexpr const char* kOrvoUsage = "Usage: orvo [OPTION]... CONFIGFILE\n";

// Reads `arguments` (after the program's name). "--" ends the options. False
// with `error` set for an unknown option, a missing or bad value, or more
// than one operand.
bool ParseOrvoOptions(const std::vector<std::string_view>& arguments, OrvoOptions* options,
                      std::string* error);

// Puts the options into the run's state; `date` (CCYYMMDD) is the run's.
void ApplyOrvoOptions(const OrvoOptions& options, const std::string& date, RunState& run);

// The usage line, what orvo does, and one line for each option.
std::string OrvoHelp();

#endif  // ORVO_GENERATOR_OPTIONS_H_
