// Save and Continue: the settings in file form, written to the settings
// file name, once a path test has passed.
#ifndef ORVO_EDITOR_SAVE_CONFIG_H_
#define ORVO_EDITOR_SAVE_CONFIG_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// Refuses ("UNVALIDATED") without a passed path test. A file that cannot be
// created or written clears the screen, shows why and sets state.failed:
// the editor then ends with its failure closing. True when the file was
// written.
bool SaveConfiguration(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_SAVE_CONFIG_H_
