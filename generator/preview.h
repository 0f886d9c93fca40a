// orvo --preview: the colour bulletin a run would write, on the sysop's own
// terminal, with nothing changed.
#ifndef ORVO_GENERATOR_PREVIEW_H_
#define ORVO_GENERATOR_PREVIEW_H_

#include <cstdio>

#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_state.h"
#include "pc/clock.h"

// Makes the colour bulletin in a private temporary folder (removed after),
// and writes it to `out`, code page 437 mapped to UTF-8, the colour
// sequences as they are: through the pager ($PAGER, else "less -R") when
// `pager` is set, else straight. How the run ended.
RunError ShowPreview(RunState& run, Dos& dos, Console& console, const Clock& clock, std::FILE* out,
                     bool pager);

#endif  // ORVO_GENERATOR_PREVIEW_H_
