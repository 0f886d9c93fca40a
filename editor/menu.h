// The pull-down menus: a framed window under the bar listing one entry per
// row, with a moving highlight. Each menu is data (its title, entries and
// marker column) plus the actions of its entries; one runner drives them all.
#ifndef ORVO_EDITOR_MENU_H_
#define ORVO_EDITOR_MENU_H_

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/window.h"
#include "pc/pc.h"

inline constexpr int kMenuTopRow = 7;
inline constexpr int kMenuLeft = 28;
inline constexpr int kMenuRight = 50;
inline constexpr int kMarkerColumn = 29;
inline constexpr int kLabelColumn = 31;

struct MenuSpec {
  std::string title;
  std::vector<std::string> labels;  // entry k on row 6 + k
  bool markerColumn = false;        // labels then carry a two-character prefix at column 29
};

// What an entry's action did.
enum class MenuStep {
  kStay,          // the menu stays open
  kWindowClosed,  // the action closed the window itself; the menu ends
  kLeave,         // the menu ends as if Esc had been pressed
};

struct MenuHooks {
  // After the labels are written: markers; returns the row to highlight first.
  std::function<int(Pc&, EditorState&)> opened;
  // Enter on `row` (7 to 6 + n), with the menu's window.
  std::function<MenuStep(Pc&, EditorState&, int row, const OpenWindow&)> enter;
  // The menu is left by Esc or kLeave, with the row highlighted last.
  std::function<void(EditorState&, int row)> left;
};

// The end column of an entry's highlight: its last non-blank character.
int HighlightEnd(const std::string& label);

// Where a pop-up window goes and how it is coloured.
struct Popup {
  int top = 0, left = 0, bottom = 0, right = 0;  // the interior
  int background = 0;
  int titleColor = 15;
  std::string title;
};

// A window like every pull-down menu's: double frame, growth, dark grey
// shadow, yellow on the popup's background, the title in its title colour.
WindowRequest PopupRequest(const EditorState& state, const Popup& popup);

// The pull-down window request for a menu of `entries` rows.
WindowRequest MenuWindowRequest(const EditorState& state, const std::string& title, int entries);

void RunMenu(Pc& pc, EditorState& state, const MenuSpec& menu, const MenuHooks& hooks);

#endif  // ORVO_EDITOR_MENU_H_
