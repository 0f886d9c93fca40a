#include "editor/editor_state.h"

#include "config/config_fields.h"

namespace {

// Fields the editor starts empty; they are written as "0" unless entered.
bool StartsEmpty(int line) {
  switch (line) {
    case kOutputPath:
    case kAnsiOutputName:
    case kAsciiOutputName:
    case kInputPath:
    case kInputExtension:
    case kPageBreakCode:
    case 12:
    case 13:
    case 14:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string EditorStartValue(int line) {
  const char* value = FieldInfo(line).defaultValue;
  return StartsEmpty(line) || value == nullptr ? std::string() : std::string(value);
}

EditorState MakeEditorState() {
  EditorState state;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    state.record.Field(line) = EditorStartValue(line);
  }
  return state;
}
