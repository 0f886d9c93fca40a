// The two bulletin files: each is built under a temporary name beside the
// file it replaces, mastheads first, and put in place only once the whole
// run has succeeded, so a failed or killed run leaves both as they were.
#ifndef ORVO_GENERATOR_OUTPUT_FILES_H_
#define ORVO_GENERATOR_OUTPUT_FILES_H_

#include <string>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "generator/run_state.h"

inline bool HasMasthead(const std::string& masthead) { return masthead != kNoMasthead; }

std::string AnsiOutputFileName(const RunSettings& settings);
std::string AsciiOutputFileName(const RunSettings& settings);

// Starts both new files, copies their mastheads in and hands them to the
// writer; kAnsiCreateFailed, kAsciiCreateFailed or kMastheadCopyFailed (the
// file it failed on in `failure`).
RunError PrepareOutputFiles(RunOutput& output, RunFailure& failure, const RunSettings& settings,
                            Dos& dos);

// Writes what is pending, makes both new files durable and renames them
// over the old ones, colour file first; kAnsiWriteFailed or kAsciiWriteFailed.
// After a failed second rename the colour file is the new one and the plain
// file the old.
RunError CommitOutputFiles(RunOutput& output, Dos& dos);

// Removes the new files of a failed run; the old ones stay as they were.
void AbandonOutputFiles(RunOutput& output, Dos& dos);

#endif  // ORVO_GENERATOR_OUTPUT_FILES_H_
