// The pager a preview is shown through on a terminal.
#ifndef ORVO_GENERATOR_PREVIEW_PAGER_H_
#define ORVO_GENERATOR_PREVIEW_PAGER_H_

#include <cstdio>
#include <string>

#include "generator/preview_signals.h"

// Writes `text` to the pager `command` and waits for it to end; the pager
// writes to `out`. A command of plain words (letters, digits and
// "_-+./,:@", split at spaces: "less -R") is started as a program found on
// the PATH, so that the pager is orvo's own child and a signal passed on
// reaches it; any other is given to /bin/sh. The pager has orvo's
// environment, with LESS=R when LESS is not set. A pager that is left
// before it has read everything ends the writing, not the program. False
// when the pager could not be started: the program not found or not
// runnable, or the shell's status 126 or 127 for the same.
bool ShowThroughPager(const std::string& text, const std::string& command, std::FILE* out,
                      PreviewSignals& signals);

#endif  // ORVO_GENERATOR_PREVIEW_PAGER_H_
