// What the editor holds for one run: the settings being edited, the
// interface's state, the path test's verdicts, and the settings as last
// opened or saved.
#ifndef ORVO_EDITOR_EDITOR_STATE_H_
#define ORVO_EDITOR_EDITOR_STATE_H_

#include <array>
#include <string>

#include "config/color_items.h"
#include "config/config_fields.h"
#include "config/config_record.h"
#include "config/config_writer.h"
#include "pc/screen.h"

struct WorkingColor {
  int foreground = 0;
  int background = 0;
};

// The file that saving writes until the sysop names another.
inline constexpr const char* kDefaultConfigFileName = "C:\\ORVO\\ORVO.CFG";

// The settings as last opened or saved: what leaving compares with. The path
// test's masthead verdicts are left out: the next test finds them again, and
// leaving the Other menu forgets them.
struct SavedSettings {
  std::array<std::string, kConfigLineCount> lines;
  std::string mastheadPath;
  std::string ansiMastheadName;
  std::string asciiMastheadName;
  std::string configFileName;
  bool operator==(const SavedSettings&) const = default;
};

// The settings being edited: the record, and the masthead values saving
// joins into its lines (MastheadLine).
struct EditedSettings {
  ConfigRecord record;
  std::string configFileName = kDefaultConfigFileName;

  // The path is the folder both masthead lines share, each name the rest of
  // its line ("NONE" for none).
  std::string mastheadPath;
  std::string ansiMastheadName;
  std::string asciiMastheadName;
  char ansiMastheadSeparator = 0;  // between path and name as opened; 0: the path's style
  char asciiMastheadSeparator = 0;

  // The lines an opened file held empty: a save keeps them so.
  LineFlags keptEmpty{};
};

// The interface's own state for one run.
struct InterfaceState {
  int barPosition = 1;
  int formatMenuVisited = 0;         // the row last highlighted when the Format menu was left
  bool insertMode = false;           // typed characters overwrite until Ins or Ctrl+V
  Retrace retrace = Retrace::kWait;  // how menus write; the Format and Colors menus skip the wait
  bool exitRequested = false;
  // The colours the test pattern shows, by colour item.
  std::array<WorkingColor, kColorItems> colors;

  // Opened from a settings file: the test pattern starts in its colours.
  bool fromFile = false;
  // What was wrong with that file, shown once the menu bar is up; empty
  // when nothing was.
  std::string openNotice;
};

// What the path test found, read by saving.
struct PathVerdicts {
  bool validated = false;
  bool ansiMastheadNone = false;
  bool asciiMastheadNone = false;
};

struct EditorState {
  EditedSettings settings;
  InterfaceState ui;
  PathVerdicts pathTest;
  SavedSettings saved;  // the settings as last opened or saved
};

// The value a line starts with (the settings table's start value): its
// default, or empty for the lines the sysop must enter (the paths, names,
// extension and page break code).
std::string EditorStartValue(int line);

// The working colours taken from the record's colour lines; the mat's
// foreground is black, as choosing its colour draws it.
void TakeWorkingColors(EditorState& state);

SavedSettings SettingsOf(const EditorState& state);
// Takes the settings now held as the ones opened or saved.
void MarkSaved(EditorState& state);
bool HasUnsavedChanges(const EditorState& state);

// The masthead values, and the path test's verdicts on them, as a save joins them.
MastheadChoice MastheadsOf(const EditorState& state);

// A fresh run (marked as saved): the record's start values, "NONE" for both masthead names, and
// the working colours from them (light grey on black for every colour item).
EditorState MakeEditorState();

#endif  // ORVO_EDITOR_EDITOR_STATE_H_
