// The dialog every text setting is edited in: a small window over the open
// menu whose title is the prompt, holding one field on row 9.
#ifndef ORVO_EDITOR_TEXT_DIALOG_H_
#define ORVO_EDITOR_TEXT_DIALOG_H_

#include <string>

#include "editor/editor_state.h"
#include "editor/line_editor.h"
#include "pc/pc.h"

struct TextDialog {
  std::string title;
  int width;   // cells of the field on the screen, 2-31
  int column;  // screen column of the field's first cell
  CharClasses accepted;
  int capacity = 0;  // characters the field holds (it scrolls); 0: its width
  // When set, Enter on a changed text it refuses rings the bell and the edit
  // goes on.
  bool (*accepts)(const std::string& text) = nullptr;
};

// Longest path or file name the fields hold: the host's limit for a name.
inline constexpr int kNameCapacity = 255;

// Edits `value`: Enter stores the field's text, Esc leaves the value as it
// was. A value longer than the capacity is held whole (the field then holds
// that many characters), so that Enter on it unchanged keeps it. The screen under the window comes
// back exactly. Returns the exit key.
uint8_t EnterText(Pc& pc, EditorState& state, const TextDialog& dialog, int dialogBackground,
                  std::string& value);

#endif  // ORVO_EDITOR_TEXT_DIALOG_H_
