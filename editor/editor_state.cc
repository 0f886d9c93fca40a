#include "editor/editor_state.h"

#include "config/config_fields.h"
#include "config/config_reader.h"

std::string EditorStartValue(int line) { return FieldInfo(line).editorStart; }

void TakeWorkingColors(EditorState& state) {
  for (int item = 0; item < kColorItems; ++item) {
    const ColorItemLines& lines = kColorItemLines[item];
    WorkingColor& color = state.colors[item];
    color.foreground = lines.foreground != 0 ? ConfigNumber(state.record, lines.foreground) : 0;
    color.background = ConfigNumber(state.record, lines.background);
  }
}

MastheadChoice MastheadsOf(const EditorState& state) {
  return {state.mastheadPath,          state.ansiMastheadName,  state.asciiMastheadName,
          state.ansiMastheadNone,      state.asciiMastheadNone, state.ansiMastheadSeparator,
          state.asciiMastheadSeparator};
}

EditorState MakeEditorState() {
  EditorState state;
  state.ansiMastheadName = kNoMasthead;
  state.asciiMastheadName = kNoMasthead;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    state.record.Field(line) = EditorStartValue(line);
  }
  TakeWorkingColors(state);
  MarkSaved(state);
  return state;
}

SavedSettings SettingsOf(const EditorState& state) {
  return {state.record.fields, state.mastheadPath, state.ansiMastheadName, state.asciiMastheadName,
          state.configFileName};
}

void MarkSaved(EditorState& state) { state.saved = SettingsOf(state); }

bool HasUnsavedChanges(const EditorState& state) { return SettingsOf(state) != state.saved; }
