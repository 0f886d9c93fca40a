// Appending one composed bulletin to both output files, with page breaks by
// the running line count, page stops between bulletins, and the credit line
// after the last one.
#ifndef ORVO_GENERATOR_BULLETIN_WRITER_H_
#define ORVO_GENERATOR_BULLETIN_WRITER_H_

#include "dos/dos.h"
#include "generator/run_state.h"

// Writes the composed bulletin `text`, framed by the current layout, to the
// prepared files, and the closing lines after the `last` one.
// kAnsiWriteFailed or kAsciiWriteFailed.
Failure WriteBulletin(RunOutput& output, const BulletinText& text, const RunLayout& layout,
                      const RunSettings& settings, Dos& dos, bool last);

#endif  // ORVO_GENERATOR_BULLETIN_WRITER_H_
