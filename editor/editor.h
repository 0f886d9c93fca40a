// One run of the editor on an emulated PC, from start-up to its closing.
#ifndef ORVO_EDITOR_EDITOR_H_
#define ORVO_EDITOR_EDITOR_H_

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc/pc.h"

struct EditorOutcome {
  int exitStatus = 0;
  // The lines the closing left on the screen, to repeat on the normal
  // terminal once full-screen mode has ended.
  std::vector<std::string> closingLines;
};

EditorOutcome RunEditor(Pc& pc, EditorState& state);

// Dissolves the screen and writes the closing lines of a normal end.
EditorOutcome NormalClosing(Pc& pc);

#endif  // ORVO_EDITOR_EDITOR_H_
