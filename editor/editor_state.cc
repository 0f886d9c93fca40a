/*
 * Builds the editor's starting state and detects unsaved changes by comparing the present settings
 * with the snapshot MarkSaved took last. The working colours are a separate copy, read from the
 * settings record.
 */
#include "editor/editor_state.h"

#include "config/config_fields.h"
#include "config/config_reader.h"

std::string EditorStartValue(int line) { return FieldInfo(line).editorStart; }

void TakeWorkingColors(EditorState& state) {
  for (int item = 0; item < kColorItems; ++item) {
    const ColorItemLines& lines = kColorItemLines[item];
    WorkingColor& color = state.ui.colors[item];
    color.foreground =
        lines.foreground != 0 ? ConfigNumber(state.settings.record, lines.foreground) : 0;
    color.background = ConfigNumber(state.settings.record, lines.background);
  }
}

MastheadChoice MastheadsOf(const EditorState& state) {
  const EditedSettings& s = state.settings;
  return {s.mastheadPath,
          s.ansiMastheadName,
          s.asciiMastheadName,
          state.pathTest.ansiMastheadNone,
          state.pathTest.asciiMastheadNone,
          s.ansiMastheadSeparator,
          s.asciiMastheadSeparator};
}

EditorState MakeEditorState() {
  EditorState state;
  state.settings.ansiMastheadName = kNoMasthead;
  state.settings.asciiMastheadName = kNoMasthead;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    state.settings.record.Field(line) = EditorStartValue(line);
  }
  // The record must be filled first: the colours are read from it, and the snapshot makes a new
  // state count as unchanged.
  TakeWorkingColors(state);
  MarkSaved(state);
  return state;
}

// Just these fields count as changes; a working colour counts once it is in the record.
SavedSettings SettingsOf(const EditorState& state) {
  const EditedSettings& s = state.settings;
  return {s.record.fields, s.mastheadPath, s.ansiMastheadName, s.asciiMastheadName,
          s.configFileName};
}

void MarkSaved(EditorState& state) { state.saved = SettingsOf(state); }

bool HasUnsavedChanges(const EditorState& state) { return SettingsOf(state) != state.saved; }
