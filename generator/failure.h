// What failed, as the stage that failed says it: the code the run ends
// with, the file and line the failure is in, and the system's errno of the
// failing call. Every stage returns one (code kNone for success); nothing
// else carries a failure's context.
#ifndef ORVO_GENERATOR_FAILURE_H_
#define ORVO_GENERATOR_FAILURE_H_

#include <string>

#include "dos/dos.h"
#include "generator/run_error.h"

// Which of its code's cases a failure is, where a code has more than one.
enum class FailureCase {
  kOnly,
  // kSettingsOpenFailed:
  kNotTrusted,  // root refuses a file other users can change; `detail` says how
  // kSettingsStillLocked (kOnly: `found` is the lock's holder):
  kHolderUnknown,  // /proc/locks does not tell who holds it
  // kSettingsDamaged:
  kIncomplete,      // fewer than 29 lines, or far too big
  kNotANumber,      // `line` holds no number
  kOutOfRange,      // `line` holds a number out of its range
  kSameOutputFile,  // lines 3 and 4 name one file
  kColorIsInput,    // the colour bulletin file `file` (settings line `line`) is an input
  kPlainIsInput,    // the same for the plain one
  kExtraIsInput,    // a file --also names is an input or another bulletin file
  kNotMade,         // the picture could not be drawn
  // kMastheadCopyFailed:
  kEmptyMasthead,  // masthead line `line` is empty
  // kNoNewsItems:
  kFolderRefused,  // the news folder is reached through a link the run may not follow
};

struct Failure {
  RunError code = RunError::kNone;
  FailureCase kind = FailureCase::kOnly;
  std::string file{};    // DOS name of the file involved; empty when none is
  int line = 0;          // from 1; 0 when no line applies
  int sysErrno = 0;      // errno of the failing call (or kDosForeignLink); 0 when no call failed
  std::string detail{};  // what the message quotes: a line's text, an item's name, an input met
  std::string link{};    // host name of a refused link on the way to `file`, when not the file
  std::string after{};   // what the run had done when it failed, for the end of the line
  uint64_t found = 0;    // the size or width found, against `limit`
  uint64_t limit = 0;

  bool Failed() const { return code != RunError::kNone; }
};

// A file service on `dosName` that failed: the errno the call left, or
// ENAMETOOLONG for a name refused before any call (one the services would cut).
Failure FileFailure(RunError code, const Dos& dos, std::string dosName);

#endif  // ORVO_GENERATOR_FAILURE_H_
