// Leaving the editor (Exit Configuration, Esc on the menu bar): settings
// that differ from those opened or last saved are offered for saving first.
#ifndef ORVO_EDITOR_LEAVE_EDITOR_H_
#define ORVO_EDITOR_LEAVE_EDITOR_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// True when the editor may end: nothing unsaved, (N)o, or (Y)es and the save
// (after a path test when none has passed) went through; false for (Esc) or
// a test or save that did not pass.
bool MayLeave(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_LEAVE_EDITOR_H_
