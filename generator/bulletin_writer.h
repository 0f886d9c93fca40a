// Appending one composed bulletin to both output files, with page breaks by
// the running line count, page stops between bulletins, and the credit line
// and close after the last one.
#ifndef ORVO_GENERATOR_BULLETIN_WRITER_H_
#define ORVO_GENERATOR_BULLETIN_WRITER_H_

#include <string>

#include "generator/run_state.h"
#include "services/dos.h"

// The closing line of both files, without colour of its own.
std::string CreditLine();

// Writes bulletin `bulletin` (from 1); opens the files for the first and
// closes them after the last. Error 14 or 15 (opening), 18 or 19 (writing
// the colour or the plain file; both files are closed first).
int WriteBulletin(RunState& run, Dos& dos, int bulletin);

// Closes whichever output files are still open (after a failed run).
void CloseOpenOutputFiles(RunState& run, Dos& dos);

#endif  // ORVO_GENERATOR_BULLETIN_WRITER_H_
