#include "editor/editor_state.h"

#include "config/config_fields.h"

std::string EditorStartValue(int line) { return FieldInfo(line).editorStart; }

EditorState MakeEditorState() {
  EditorState state;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    state.record.Field(line) = EditorStartValue(line);
  }
  return state;
}
