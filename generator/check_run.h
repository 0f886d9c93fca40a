// A dry run: the settings, the news items and what a run would need
// besides them (the output folders, the mastheads, the library a format is
// drawn with) are checked as a run would meet them, and every problem is
// listed; nothing is deleted, created or written.
#ifndef ORVO_GENERATOR_CHECK_RUN_H_
#define ORVO_GENERATOR_CHECK_RUN_H_

#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_state.h"

// Prints, one a line, each item a run would delete and each problem
// ("FILE:LINE: reason"), then a summary. Returns kNone when a run would
// succeed, else the error the run would end with, whose code also goes to
// the diagnostics (a held console is released first).
RunError CheckRun(RunState& run, Dos& dos, Console& console);

#endif  // ORVO_GENERATOR_CHECK_RUN_H_
