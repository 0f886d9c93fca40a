// The bulletin files: each is built under a temporary name beside the file
// it replaces, mastheads first, and put in place only once the whole run has
// succeeded, so a failed or killed run leaves every one as it was. A new
// file that holds exactly what the old one holds leaves the old one alone
// (its time too), so that boards showing news "when it changed" do not show
// it again.
//
// This unit alone opens, puts in place and removes them: the run driver
// plans them once the settings are read, prepares them once the first
// bulletin is composed and, at the end, either commits or abandons them. In
// between the bulletin writer adds to the set.
#ifndef ORVO_GENERATOR_OUTPUT_FILES_H_
#define ORVO_GENERATOR_OUTPUT_FILES_H_

#include <string>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_replace.h"
#include "generator/board_codes.h"
#include "generator/encoders.h"
#include "generator/failure.h"
#include "generator/output_set.h"
#include "generator/run_settings.h"
#include "generator/web_files.h"

// A file --also names: its format and its host name.
struct ExtraOutput {
  OutputFormat format = OutputFormat::kUtf8Ans;
  std::string hostName;
};

// How the run writes its files: the command line's choices.
struct OutputOptions {
  std::vector<ExtraOutput> extras;
  bool sauce = false;  // a SAUCE record after the colour files
  std::string date;    // the run's date, CCYYMMDD, for the record
  // A preview writes the colour file alone, to this host file, and deletes
  // nothing.
  std::string previewFile;
  // The folder previewFile is in, open; -1 when there is none.
  int previewFolderFd = -1;
  WebOptions web;  // the page's and the picture's
};

// One file the run writes.
struct OutputTarget {
  OutputFormat format = OutputFormat::kColor;
  std::string name;       // a DOS name (the settings' files) or a host name
  bool hostName = false;  // --also's files are named as the shell passes them
  int mastheadLine = 0;   // the settings line naming its masthead
  RunError createFailed = RunError::kAnsiCreateFailed;
  RunError writeFailed = RunError::kAnsiWriteFailed;
  // A host name made inside a folder the run holds open (the preview's):
  // the file is `leaf` in that folder, reached from its descriptor alone,
  // and `name` is for messages.
  int folderFd = -1;
  std::string leaf{};
};

// The bulletin files, from bulletin 1 to the last.
struct RunOutput {
  OutputOptions options;
  std::vector<OutputTarget> targets;  // the colour file, the plain file, then --also's
  std::vector<Encoder> encoders;      // one per target
  OutputSet set;                      // writes them
  std::vector<DosReplacement> files;  // the new files until the run has succeeded
  std::string title;                  // the first bulletin's headline, for the record
  int runningLineCount = 0;           // lines written so far, for the page breaks
};

inline bool HasMasthead(const std::string& masthead) { return masthead != kNoMasthead; }

// Opens the masthead of settings line `line` (one that has a masthead) for
// reading; kMastheadCopyFailed when it cannot, for the masthead (or the
// settings line, when it is empty).
Failure OpenMasthead(Dos& dos, const RunSettings& settings, int line, DosHandle* handle);

std::string AnsiOutputFileName(const RunSettings& settings);
std::string AsciiOutputFileName(const RunSettings& settings);

// The files a run on `settings` writes, each with its encoder (using
// `tables` for the colour sequences, and breaking `board`'s codes in news
// text).
void PlanOutputFiles(RunOutput& output, const RunSettings& settings, const AnsiTables& tables,
                     Board board);

// The status DosCheckReplace gives for target `target`.
DosStatus CheckOutputFile(Dos& dos, const OutputTarget& target);

// Starts every new file, copies the mastheads in and hands them to the set;
// the target's create failure, kMastheadCopyFailed for a masthead that
// cannot be opened or read, or the target's write failure for a masthead
// that cannot be written into it (a full disk).
Failure PrepareOutputFiles(RunOutput& output, const RunSettings& settings, Dos& dos);

// Writes what is pending (and the SAUCE records), makes the new files
// durable and renames them over the old ones in their order; a file that
// is unchanged is left as it is and its temporary removed. The target's
// write failure; after a failed rename the files before it are the new
// ones, it and those after the old, which the failure's line lists. A
// failed commit is abandoned next.
Failure CommitOutputFiles(RunOutput& output, Dos& dos);

// Ends the output of a run that failed, whenever it failed: what is still
// buffered is dropped, the new files are removed and the old ones stay as
// they were.
void AbandonOutputFiles(RunOutput& output, Dos& dos);

#endif  // ORVO_GENERATOR_OUTPUT_FILES_H_
