/*
 * Draws a three-row bar of labels and moves a highlight along it with the arrow keys. One table
 * supplies both the printed labels and the columns to recolour, so its columns must match the
 * label widths. The key loop keeps the current entry in state.ui.barPosition, counted from 1, and
 * opens that entry's menu on Enter.
 */
#include "editor/menu_bar.h"

#include <string>

#include "editor/format_colors_menus.h"
#include "editor/key_help.h"
#include "editor/leave_editor.h"
#include "editor/palette.h"
#include "editor/settings_menus.h"
#include "pc/bios.h"
#include "pc/screen.h"

namespace {

// Both columns are inclusive. Printing starts at column 4 with a divider, so " Format " fills 5 to
// 12, the next divider takes 13 and " Colors " starts at 14.
constexpr BarEntry kBar[kBarEntries] = {
    {" Format ", 5, 12},      {" Colors ", 14, 21},    {" Paths ", 23, 29},
    {" File Names ", 31, 42}, {" Page Stop ", 44, 54}, {" Page Break ", 56, 67},
    {" Other ", 69, 75},
};

// Each run of line characters is as long as its label, which lines the joints up with the dividers
// on row 2.
std::string BarEdge(char left, char joint, char right) {
  std::string edge(1, left);
  for (int k = 0; k < kBarEntries; ++k) {
    if (k > 0) edge += joint;
    edge += std::string(std::string(kBar[k].label).size(), '\xC4');
  }
  return edge + right;
}

void PaintEntry(Pc& pc, const EditorState& state, int position, uint8_t attribute) {
  const BarEntry& entry = kBar[position - 1];
  PaintRect(pc, {2, entry.left, 2, entry.right}, attribute, state.ui.retrace);
}

void RunBarMenu(Pc& pc, EditorState& state, int position) {
  switch (position) {
    case 1:
      RunFormatMenu(pc, state);
      break;
    case 2:
      RunColorsMenu(pc, state);
      break;
    case 3:
      RunSettingsMenu(pc, state, PathsMenu());
      break;
    case 4:
      RunSettingsMenu(pc, state, FileNamesMenu());
      break;
    case 5:
      RunSettingsMenu(pc, state, PageStopMenu());
      break;
    case 6:
      RunSettingsMenu(pc, state, PageBreakMenu());
      break;
    case 7:
      RunSettingsMenu(pc, state, OtherMenu());
      break;
  }
}

}  // namespace

const BarEntry& BarEntryAt(int position) { return kBar[position - 1]; }

void DrawMenuBar(Pc& pc) {
  std::string labels = "\xB3";
  for (const BarEntry& entry : kBar) labels += std::string(entry.label) + "\xB3";
  PrintAt(pc, BarEdge('\xDA', '\xC2', '\xBF'), 1, 4, palette::kBar);
  PrintAt(pc, labels, 2, 4, palette::kBar);
  PrintAt(pc, BarEdge('\xC0', '\xC1', '\xD9'), 3, 4, palette::kBar);
}

void RunMenuBar(Pc& pc, EditorState& state) {
  state.ui.barPosition = 1;
  for (;;) {
    PaintEntry(pc, state, state.ui.barPosition, palette::kBarHighlight);
    // Also catches an exit requested inside a menu, before another key is read.
    if (state.ui.exitRequested || pc.inputClosed) return;
    const int previous = state.ui.barPosition;
    BiosKey key = ReadKey(pc);
    if (pc.inputClosed) return;
    if (key == keys::kLeft) {
      --state.ui.barPosition;
    } else if (key == keys::kRight) {
      ++state.ui.barPosition;
    } else if (key.character == 13) {
      RunBarMenu(pc, state, state.ui.barPosition);
    } else if (key.character == 27) {
      if (MayLeave(pc, state)) {
        state.ui.exitRequested = true;
        return;
      }
    } else if (key == kHelpKey) {
      ShowKeyHelp(pc, MenuBarKeys(), state.ui.retrace);
    }
    // Wraps before PaintEntry indexes kBar again: Left from 1 gives 0, which becomes 7; Right from
    // 7 gives 8, which becomes 1.
    if (state.ui.barPosition < 1) state.ui.barPosition = kBarEntries;
    if (state.ui.barPosition > kBarEntries) state.ui.barPosition = 1;
    PaintEntry(pc, state, previous, palette::kBar);
  }
}
