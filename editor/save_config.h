// Save and Continue: the settings in file form, written to the settings
// file name, once a path test has passed.
#ifndef ORVO_EDITOR_SAVE_CONFIG_H_
#define ORVO_EDITOR_SAVE_CONFIG_H_

#include <string>

#include "editor/editor_state.h"
#include "pc/pc.h"

// Why orvo would refuse a settings file of `bytes` (too big, too few lines,
// a number line it does not take); empty when it would read it whole.
std::string SaveRefusal(const std::string& bytes);

// Refuses ("UNVALIDATED") without a passed path test. Checks the bytes it
// would write with orvo's own reader and writes them only when orvo takes
// them. A refused or failed save shows why in a notice, leaves the old file
// and every value as they were, and returns false; a written one gives the
// editor the saved values (codes in caret notation) and returns true.
bool SaveConfiguration(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_SAVE_CONFIG_H_
