// The notice shown once the menu bar is up when the settings file given on
// the command line could not be used whole.
#ifndef ORVO_EDITOR_OPEN_NOTICE_H_
#define ORVO_EDITOR_OPEN_NOTICE_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// Shows state.ui.openNotice, if any, in a window like the path test's until
// Enter or Esc; the screen under it comes back.
void ShowOpenNotice(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_OPEN_NOTICE_H_
