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

EditorState MakeEditorState() {
  EditorState state;
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (!StartsEmpty(info.line) && info.defaultValue != nullptr) {
      state.record.Field(info.line) = info.defaultValue;
    }
  }
  return state;
}
