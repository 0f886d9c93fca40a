/*
 * Runs a pull-down menu from its MenuSpec and hooks: it opens the window, writes the labels, then
 * moves a highlight and passes Enter to the enter hook until a key or the hook's MenuStep ends the
 * loop. Rows are screen rows throughout, so a label's index is the row less kMenuTopRow.
 */
#include "editor/menu.h"

#include "editor/key_help.h"
#include "editor/palette.h"
#include "pc/bios.h"

namespace {

void PaintHighlight(Pc& pc, const EditorState& state, const MenuSpec& menu, int row,
                    uint8_t attribute) {
  const std::string& label = menu.labels[row - kMenuTopRow];
  PaintRect(pc, {row, kLabelColumn, row, HighlightEnd(label)}, attribute, state.ui.retrace);
}

void WriteEntries(Pc& pc, const MenuSpec& menu) {
  const int last = kMenuTopRow + static_cast<int>(menu.labels.size()) - 1;
  for (int row = kMenuTopRow; row <= last; ++row) {
    const std::string& label = menu.labels[row - kMenuTopRow];
    if (menu.markerColumn) {
      // The two blanks put the label in column 31, the same as in a menu without the prefix.
      PrintAt(pc, "  " + label, row, kMarkerColumn, palette::kMenuLabel);
    } else {
      PrintAt(pc, label, row, kLabelColumn, palette::kMenuLabel);
    }
  }
  if (menu.markerColumn) {
    PaintRect(pc, {kMenuTopRow, kMarkerColumn, last, kMarkerColumn}, palette::kMenuMarker);
  }
}

// Steps past either end come round: with six entries, row 6 becomes 12 and row 13 becomes 7.
int Wrap(int row, int entries) {
  if (row < kMenuTopRow) return kMenuTopRow + entries - 1;
  if (row >= kMenuTopRow + entries) return kMenuTopRow;
  return row;
}

}  // namespace

int HighlightEnd(const std::string& label) {
  size_t end = label.find_last_not_of(' ');
  // "Standard Format " has 15 characters without its trailing blank, so its highlight ends at
  // column 31 + 15 - 1 = 45. An all-blank label gives 30, just before the label column.
  return kLabelColumn + (end == std::string::npos ? 0 : static_cast<int>(end + 1)) - 1;
}

WindowRequest PopupRequest(const EditorState& state, const Popup& popup) {
  return {.top = popup.top,
          .left = popup.left,
          .bottom = popup.bottom,
          .right = popup.right,
          .style = FrameStyle::kDouble,
          .foreground = kMenuForeground,
          .background = popup.background,
          .grow = true,
          .shadow = Shadow::kDarkGrey,
          .titleColor = popup.titleColor,
          .title = popup.title,
          .retrace = state.ui.retrace};
}

WindowRequest MenuWindowRequest(const EditorState& state, const std::string& title, int entries) {
  return PopupRequest(state, {.top = kMenuTopRow,
                              .left = kMenuLeft,
                              .bottom = kMenuTopRow + entries - 1,
                              .right = kMenuRight,
                              .background = kMenuBackground,
                              .titleColor = kMenuTitleColor,
                              .title = title});
}

void RunMenu(Pc& pc, EditorState& state, const MenuSpec& menu, const MenuHooks& hooks) {
  const int entries = static_cast<int>(menu.labels.size());
  WindowRequest request = MenuWindowRequest(state, menu.title, entries);
  OpenWindow window = OpenFramedWindow(pc, request);
  WriteEntries(pc, menu);
  // Called after the labels are written, so they cannot overwrite its markers. The row returned
  // must be one of the menu's, as it indexes the labels.
  int row = hooks.opened ? hooks.opened(pc, state) : kMenuTopRow;
  PaintHighlight(pc, state, menu, row, palette::kMenuHighlight);
  for (;;) {
    BiosKey key = ReadKey(pc);
    MenuStep step = MenuStep::kStay;
    if (key == keys::kUp || key == keys::kDown) {
      // The old row loses its highlight before row changes; the new one is painted at the end of
      // the loop.
      PaintHighlight(pc, state, menu, row, palette::kMenuLabel);
      row = Wrap(row + (key == keys::kUp ? -1 : 1), entries);
    } else if (key == keys::kEnter) {  // character 13 with the Enter key's scan code only
      if (hooks.enter) step = hooks.enter(pc, state, row, window);
    } else if (key.character == 27) {
      step = MenuStep::kLeave;
    } else if (key == kHelpKey) {
      ShowKeyHelp(pc, MenuKeys(), state.ui.retrace);
    }
    // The action has closed the window, so this path skips both the left hook and the closing
    // below.
    if (step == MenuStep::kWindowClosed) return;
    if (step == MenuStep::kLeave) break;
    PaintHighlight(pc, state, menu, row, palette::kMenuHighlight);
  }
  if (hooks.left) hooks.left(state, row);
  CloseFramedWindow(pc, window);
}
