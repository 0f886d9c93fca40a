// A notice in the window style of the opening notice: wrapped text on the
// path test's colours until Enter or Esc.
#ifndef ORVO_EDITOR_NOTICE_WINDOW_H_
#define ORVO_EDITOR_NOTICE_WINDOW_H_

#include <string>

#include "editor/editor_state.h"
#include "pc/pc.h"

// Shows `text` under `title`; the screen under it comes back.
void ShowNotice(Pc& pc, const EditorState& state, const std::string& title,
                const std::string& text);

#endif  // ORVO_EDITOR_NOTICE_WINDOW_H_
