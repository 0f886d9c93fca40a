// The two bulletin files: each is built under a temporary name beside the
// file it replaces, mastheads first, and put in place only once the whole
// run has succeeded, so a failed or killed run leaves both as they were.
//
// This unit alone opens, puts in place and removes them: the run driver
// prepares them once the first bulletin is composed and, at the end, either
// commits or abandons them. In between the bulletin writer adds to the pair.
#ifndef ORVO_GENERATOR_OUTPUT_FILES_H_
#define ORVO_GENERATOR_OUTPUT_FILES_H_

#include <string>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_replace.h"
#include "generator/failure.h"
#include "generator/output_pair.h"
#include "generator/run_settings.h"

// The new bulletin files while they are built.
struct OutputReplacements {
  DosReplacement ansi;
  DosReplacement ascii;
};

// The two bulletin files, from bulletin 1 to the last.
struct RunOutput {
  OutputPair pair;           // writes them
  OutputReplacements files;  // the new files until the run has succeeded
  int runningLineCount = 0;  // lines written so far, for the page breaks
};

inline bool HasMasthead(const std::string& masthead) { return masthead != kNoMasthead; }

// Opens the masthead of settings line `line` (one that has a masthead) for
// reading; kMastheadCopyFailed when it cannot, for the masthead (or the
// settings line, when it is empty).
Failure OpenMasthead(Dos& dos, const RunSettings& settings, int line, DosHandle* handle);

std::string AnsiOutputFileName(const RunSettings& settings);
std::string AsciiOutputFileName(const RunSettings& settings);

// Starts both new files, copies their mastheads in and hands them to the
// pair; kAnsiCreateFailed, kAsciiCreateFailed or kMastheadCopyFailed (for the
// masthead when it cannot be opened or read, else for the bulletin file).
Failure PrepareOutputFiles(RunOutput& output, const RunSettings& settings, Dos& dos);

// Writes what is pending, makes both new files durable and renames them
// over the old ones, colour file first; kAnsiWriteFailed or kAsciiWriteFailed.
// After a failed second rename the colour file is the new one and the plain
// file the old. A failed commit is abandoned next.
Failure CommitOutputFiles(RunOutput& output, Dos& dos);

// Ends the output of a run that failed, whenever it failed: what is still
// buffered is dropped, the new files are removed and the old ones stay as
// they were.
void AbandonOutputFiles(RunOutput& output, Dos& dos);

#endif  // ORVO_GENERATOR_OUTPUT_FILES_H_
