// orvo --preview: the colour bulletin a run would write, on the sysop's own
// terminal, with nothing changed.
#ifndef ORVO_GENERATOR_PREVIEW_H_
#define ORVO_GENERATOR_PREVIEW_H_

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_state.h"
#include "pc/clock.h"

struct PreviewOptions {
  std::FILE* out = stdout;
  // The pager asked for (a command as ShowThroughPager takes it), said on
  // the diagnostics when it cannot be started; empty for none.
  std::string pager;
  // Tried in turn after it, without a word, until one starts.
  std::vector<std::string> fallbackPagers;
  std::string tempParent = "/tmp";  // where the private folder is made
  // Called with the private folder's host name: right after it is made, and
  // once the file is read back (or the run failed), before it is removed.
  // For tests, which swap the folder for another there.
  std::function<void(const std::string&)> folderMade, beforeRemove;
};

// The options for `out`: the folder in $TMPDIR (else /tmp) and, when `out`
// is a terminal, the pager $PAGER, then Debian's "pager", "less -R" and
// "more".
PreviewOptions PreviewOptionsFromEnvironment(std::FILE* out, bool terminal);

// Makes the colour bulletin in a private temporary folder, reads it back and
// removes the folder, then writes the bulletin to `options.out`, code page
// 437 mapped to UTF-8 and the colour sequences as they are: through the
// first pager that starts (its own output goes to `options.out`), else
// straight; when none of those tried starts, the diagnostics say so. How
// the run ended; a preview that cannot be shown is kAnsiWriteFailed (a pager
// left before the end is no failure), one without its folder
// kAnsiCreateFailed.
RunError ShowPreview(RunState& run, Dos& dos, Console& console, const Clock& clock,
                     const PreviewOptions& options);

#endif  // ORVO_GENERATOR_PREVIEW_H_
