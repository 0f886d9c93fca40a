// The generator's main routine: banner, settings, colours, discovery, the
// bulletin loop and the ending, each stage in its fixed order.
#ifndef ORVO_GENERATOR_RUN_DRIVER_H_
#define ORVO_GENERATOR_RUN_DRIVER_H_

#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_state.h"
#include "pc/clock.h"

void PrintBanner(Console& console);

// Runs everything after the banner for run.settings.path. Returns how the
// run ended (kNone for success), the code of the failure that was reported.
RunError RunOrvo(RunState& run, Dos& dos, Console& console, const Clock& clock);

// The stages of a run whose output is the one file
// run.output.options.previewFile, which deletes nothing and prints nothing
// but the diagnostic line of a failure.
RunError PreviewOrvo(RunState& run, Dos& dos, Console& console, const Clock& clock);

#endif  // ORVO_GENERATOR_RUN_DRIVER_H_
