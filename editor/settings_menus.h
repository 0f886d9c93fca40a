// The Paths, File Names, Page Stop, Page Break and Other menus. They differ
// only in data: each entry edits one value in the text dialog, toggles it
// between "0" and "1", or runs a command; a mark beside it tells whether its
// value differs from the start value.
#ifndef ORVO_EDITOR_SETTINGS_MENUS_H_
#define ORVO_EDITOR_SETTINGS_MENUS_H_

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/text_dialog.h"
#include "pc/pc.h"

// A value an entry edits: a settings line, or one of the editor's own.
enum class ValueId { kLine, kMastheadPath, kAnsiMastheadName, kAsciiMastheadName, kConfigFileName };
struct ValueRef {
  ValueId id = ValueId::kLine;
  int line = 0;  // for kLine
};
std::string& ValueOf(EditorState& state, ValueRef value);
const std::string& ValueOf(const EditorState& state, ValueRef value);

// What `value` holds in a fresh editor (MakeEditorState): a text entry is
// marked while its value differs from it.
const std::string& StartValue(ValueRef value);

enum class EntryKind { kText, kToggle, kTestPaths, kSave, kExit };

struct SettingsEntry {
  std::string name;     // for a toggle: its text when on
  std::string offName;  // for a toggle: its text when off
  EntryKind kind = EntryKind::kText;
  ValueRef value;
  TextDialog dialog;
};

struct SettingsMenu {
  std::string title;
  int dialogBackground;
  char markChar;
  std::vector<SettingsEntry> entries;
  bool clearsMastheadFlags = false;  // leaving it forgets the path test's masthead verdicts
};

const SettingsMenu& PathsMenu();
const SettingsMenu& FileNamesMenu();
const SettingsMenu& PageStopMenu();
const SettingsMenu& PageBreakMenu();
const SettingsMenu& OtherMenu();

// An entry's text as the menu shows it from column 29: mark, blank, name.
std::string EntryText(const SettingsEntry& entry, EditorState& state, char markChar);

void RunSettingsMenu(Pc& pc, EditorState& state, const SettingsMenu& menu);

#endif  // ORVO_EDITOR_SETTINGS_MENUS_H_
