// The dialog every text setting is edited in: a small window over the open
// menu whose title is the prompt, holding one field on row 9.
#ifndef ORVO_EDITOR_TEXT_DIALOG_H_
#define ORVO_EDITOR_TEXT_DIALOG_H_

#include <string>

#include "editor/editor_state.h"
#include "services/pc.h"

struct TextDialog {
  std::string title;
  int width;   // cells of the field, 2-31
  int column;  // screen column of the field's first cell
  uint8_t classMask;
};

// Edits `value`: Enter stores the field's text, Esc leaves the value as it
// was. The screen under the window comes back exactly. Returns the exit key.
uint8_t EnterText(Pc& pc, EditorState& state, const TextDialog& dialog, int dialogBackground,
                  std::string& value);

#endif  // ORVO_EDITOR_TEXT_DIALOG_H_
