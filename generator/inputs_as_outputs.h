// A bulletin file must never be one of the run's inputs: writing it would
// overwrite the settings file, a masthead (which would then grow by a whole
// bulletin set every run) or a news item, whose text would be gone for good.
#ifndef ORVO_GENERATOR_INPUTS_AS_OUTPUTS_H_
#define ORVO_GENERATOR_INPUTS_AS_OUTPUTS_H_

#include "dos/dos.h"
#include "generator/output_files.h"
#include "generator/run_error.h"
#include "generator/run_state.h"

// kSettingsDamaged, with the bulletin file, its settings line and the input
// it meets, when a bulletin file is (through any case, symbolic or hard
// link) the settings file, a masthead, or a file the news items' pattern
// matches. Needs the news folder open and listed. A file --also names
// (of `output`'s targets) that is such an input, or another of the run's
// bulletin files, is kExtraCreateFailed.
Failure CheckOutputsAreNotInputs(const NewsItems& news, const RunSettings& settings,
                                 const RunOutput& output, Dos& dos);

#endif  // ORVO_GENERATOR_INPUTS_AS_OUTPUTS_H_
