#include "editor/settings_menus.h"

#include <utility>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "editor/leave_editor.h"
#include "editor/line_editor.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/path_check.h"
#include "editor/save_config.h"
#include "pc/screen.h"

namespace {

constexpr char kCheckMark = '\xFB';
constexpr char kSquareMark = '\xFE';

ValueRef Line(int line) { return {ValueId::kLine, line}; }
ValueRef Editor(ValueId id) { return {id, 0}; }

SettingsEntry Text(std::string name, ValueRef value, TextDialog dialog) {
  return {std::move(name), {}, EntryKind::kText, value, std::move(dialog)};
}

SettingsEntry Toggle(std::string on, std::string off, int line) {
  return {std::move(on), std::move(off), EntryKind::kToggle, Line(line), {}};
}

SettingsEntry Command(std::string name, EntryKind kind) {
  return {std::move(name), {}, kind, {}, {}};
}

// Paths and names hold what the host takes; their fields scroll.
TextDialog FileNameDialog(std::string title) {
  return {std::move(title), 12, 43, CharClasses::kText, kNameCapacity};
}
TextDialog PathDialog(std::string title) {
  return {std::move(title), 31, 33, CharClasses::kText, kNameCapacity};
}
// Caret notation may take up to four characters for one of the code's.
TextDialog CodeDialog(std::string title) {
  return {std::move(title), 31, 33, CharClasses::kAnyChar, kNameCapacity};
}

// A count of news items to keep, read as orvo reads it: 0 would delete
// every one.
bool IsBulletinCount(const std::string& text) {
  ConfigRecord record;
  record.Field(kBulletinCount) = text;
  return ConfigLineInRange(record, kBulletinCount);
}

// A page length as orvo reads it: 0 would turn page breaks off, which only
// a file opened with it may hold.
bool IsPageLength(const std::string& text) {
  return HasConfigNumber(text) && ParseConfigNumber(text).value_or(0) >= 1;
}

void DrawEntries(Pc& pc, EditorState& state, const SettingsMenu& menu) {
  int row = kMenuTopRow;
  for (const SettingsEntry& entry : menu.entries) {
    PrintAt(pc, EntryText(entry, state, menu.markChar), row++, kMarkerColumn, palette::kMenuLabel);
  }
  PaintRect(pc, {kMenuTopRow, kMarkerColumn, row - 1, kMarkerColumn}, palette::kMenuMarker);
}

// "0" and "1" swap; any other value is left alone.
bool Toggle(std::string& value) {
  if (value != "0" && value != "1") return false;
  value = value == "0" ? "1" : "0";
  return true;
}

// The paths and names a passed path test vouches for: changing one calls for
// a new test before saving.
bool IsPathOrName(ValueRef value) {
  if (value.id != ValueId::kLine) return true;  // the masthead path and names, Config File Name
  switch (value.line) {
    case kOutputPath:
    case kInputPath:
    case kAnsiOutputName:
    case kAsciiOutputName:
    case kInputExtension:
      return true;
    default:
      return false;
  }
}

MenuStep Choose(Pc& pc, EditorState& state, const SettingsMenu& menu, const SettingsEntry& entry) {
  switch (entry.kind) {
    case EntryKind::kText: {
      std::string& value = ValueOf(state, entry.value);
      const std::string before = value;
      EnterText(pc, state, entry.dialog, menu.dialogBackground, value);
      if (value != before && IsPathOrName(entry.value)) state.pathTest.validated = false;
      DrawEntries(pc, state, menu);
      return MenuStep::kStay;
    }
    case EntryKind::kToggle:
      if (Toggle(ValueOf(state, entry.value))) DrawEntries(pc, state, menu);
      return MenuStep::kStay;
    case EntryKind::kTestPaths:
      TestPaths(pc, state);
      DrawEntries(pc, state, menu);
      return MenuStep::kStay;
    case EntryKind::kSave:
      if (SaveConfiguration(pc, state)) MarkSaved(state);
      DrawEntries(pc, state, menu);
      return MenuStep::kStay;
    case EntryKind::kExit:
      if (!MayLeave(pc, state)) {
        DrawEntries(pc, state, menu);  // a path test run on the way may have changed a mark
        return MenuStep::kStay;
      }
      state.ui.exitRequested = true;
      return MenuStep::kLeave;
  }
  return MenuStep::kStay;
}

}  // namespace

std::string& ValueOf(EditorState& state, ValueRef value) {
  return const_cast<std::string&>(ValueOf(std::as_const(state), value));
}

const std::string& ValueOf(const EditorState& state, ValueRef value) {
  switch (value.id) {
    case ValueId::kMastheadPath:
      return state.settings.mastheadPath;
    case ValueId::kAnsiMastheadName:
      return state.settings.ansiMastheadName;
    case ValueId::kAsciiMastheadName:
      return state.settings.asciiMastheadName;
    case ValueId::kConfigFileName:
      return state.settings.configFileName;
    default:
      return state.settings.record.Field(value.line);
  }
}

std::string EntryText(const SettingsEntry& entry, EditorState& state, char markChar) {
  if (entry.kind == EntryKind::kToggle) {
    return "  " + (ValueOf(state, entry.value) != "0" ? entry.name : entry.offName);
  }
  // Test Paths Given is marked while the last test passed.
  bool marked = entry.kind == EntryKind::kTestPaths
                    ? state.pathTest.validated
                    : entry.kind == EntryKind::kText &&
                          ValueOf(state, entry.value) != StartValue(entry.value);
  return std::string(1, marked ? markChar : ' ') + " " + entry.name;
}

const std::string& StartValue(ValueRef value) {
  static const EditorState fresh = MakeEditorState();
  return ValueOf(fresh, value);
}

const SettingsMenu& PathsMenu() {
  static const SettingsMenu menu{
      " Path Names ",
      5,
      kCheckMark,
      {Text("Output Drive & Path", Line(kOutputPath), PathDialog(" Enter Path for Output ")),
       Text("Input Drive & Path", Line(kInputPath), PathDialog(" Enter Path for Input ")),
       Text("Masthead Drv & Path", Editor(ValueId::kMastheadPath),
            PathDialog(" Enter Path for Mastheads "))}};
  return menu;
}

const SettingsMenu& FileNamesMenu() {
  static const SettingsMenu menu{" File Names ",
                                 4,
                                 kCheckMark,
                                 {Text("ANSI Output File", Line(kAnsiOutputName),
                                       FileNameDialog(" Name of ANSI Output File ")),
                                  Text("ASCII Output File", Line(kAsciiOutputName),
                                       FileNameDialog(" Name of ASCII Output File ")),
                                  Text("Extension Used", Line(kInputExtension),
                                       {" Extension Used for Input ", 3, 47, CharClasses::kText}),
                                  Text("ANSI Header", Editor(ValueId::kAnsiMastheadName),
                                       FileNameDialog(" Name of ANSI Masthead file")),
                                  Text("ASCII Header", Editor(ValueId::kAsciiMastheadName),
                                       FileNameDialog(" Name of ASCII Masthead File "))}};
  return menu;
}

const SettingsMenu& PageStopMenu() {
  static const SettingsMenu menu{
      " Page Stopping ",
      3,
      kCheckMark,
      {Toggle("Page Stop ON/off", "Page Stop on/OFF", kPageStopOn),
       Toggle("Screen Clear ON/off", "Screen Clear on/OFF", kScreenClearOn),
       Text("Enter PgStop Codes", Line(kPageStopCode), CodeDialog(" Enter Your PageStop Code "))}};
  return menu;
}

const SettingsMenu& PageBreakMenu() {
  // The same title as the Page Stop menu, as the editor has always shown it.
  static const SettingsMenu menu{
      " Page Stopping ",
      6,
      kCheckMark,
      {Toggle("Page Break ON/off", "Page Break on/OFF", kPageBreakOn),
       Text("Page Length", Line(kPageLength),
            {" Enter The Number of Lines ", 2, 48, CharClasses::kDigitsOnly, 0, IsPageLength}),
       Text("Page Break Code", Line(kPageBreakCode), CodeDialog(" Enter Your PageBreak Code "))}};
  return menu;
}

const SettingsMenu& OtherMenu() {
  static const SettingsMenu menu{
      " Misc ",
      5,
      kSquareMark,
      {Text("Number of Bulletins", Line(kBulletinCount),
            {" Number of Bulletins ", 5, 43, CharClasses::kDigitsOnly, 0, IsBulletinCount}),
       Text("Config File Name", Editor(ValueId::kConfigFileName),
            PathDialog(" Name of Configuration File ")),
       Command("Test Paths Given", EntryKind::kTestPaths),
       Command("Save and Continue", EntryKind::kSave),
       Command("Exit Configuration", EntryKind::kExit)},
      true};
  return menu;
}

void RunSettingsMenu(Pc& pc, EditorState& state, const SettingsMenu& menu) {
  MenuSpec layout;
  layout.title = menu.title;
  layout.markerColumn = true;
  for (const SettingsEntry& entry : menu.entries) layout.labels.push_back(entry.name);
  MenuHooks hooks;
  hooks.opened = [&menu](Pc& p, EditorState& s) {
    DrawEntries(p, s, menu);
    return kMenuTopRow;
  };
  hooks.enter = [&menu](Pc& p, EditorState& s, int row, const OpenWindow&) {
    return Choose(p, s, menu, menu.entries[static_cast<size_t>(row - kMenuTopRow)]);
  };
  hooks.left = [&menu](EditorState& s, int) {
    if (!menu.clearsMastheadFlags) return;
    s.pathTest.ansiMastheadNone = false;
    s.pathTest.asciiMastheadNone = false;
  };
  RunMenu(pc, state, layout, hooks);
}
