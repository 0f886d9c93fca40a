// Creating the two bulletin files, copying their mastheads in, and opening
// them for the writer behind the mastheads.
#ifndef ORVO_GENERATOR_OUTPUT_FILES_H_
#define ORVO_GENERATOR_OUTPUT_FILES_H_

#include <string>

#include "generator/run_state.h"
#include "services/dos.h"

// The setting that means "no masthead"; compared exactly.
inline constexpr const char* kNoMasthead = "NONE";

inline bool HasMasthead(const std::string& masthead) { return masthead != kNoMasthead; }

std::string AnsiOutputFileName(const RunSettings& settings);
std::string AsciiOutputFileName(const RunSettings& settings);

// Empties both files (or replaces them with copies of their mastheads);
// error 14, 15, 16 or 17.
int PrepareOutputFiles(RunState& run, Dos& dos);

// Opens both files for writing behind their mastheads; error 14 or 15.
int OpenOutputFiles(RunState& run, Dos& dos);

#endif  // ORVO_GENERATOR_OUTPUT_FILES_H_
