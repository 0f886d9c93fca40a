#include "editor/text_dialog.h"

#include <algorithm>

#include "editor/line_editor.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

constexpr int kFieldRow = 9;

}  // namespace

uint8_t EnterText(Pc& pc, EditorState& state, const TextDialog& dialog, int dialogBackground,
                  std::string& value) {
  WindowRequest request = PopupRequest(state, {.top = 8,
                                               .left = 32,
                                               .bottom = 9,
                                               .right = 64,
                                               .background = dialogBackground,
                                               .title = dialog.title});
  OpenWindow window = OpenFramedWindow(pc, request);
  const int capacity = std::max(dialog.capacity > 0 ? dialog.capacity : dialog.width,
                                static_cast<int>(value.size()));
  EditField field;
  field.cells.assign(static_cast<size_t>(capacity), ' ');
  field.view = dialog.width;
  field.length = static_cast<int>(value.size());
  std::copy_n(value.begin(), field.length, field.cells.begin());
  uint8_t exitKey = 0;
  for (;;) {
    SetCursorPosition(pc, kFieldRow, dialog.column);
    exitKey = EditLine(pc, field, dialog.accepted, MakeAttribute(1, 7), state.ui.insertMode);
    const std::string text = field.cells.substr(0, static_cast<size_t>(field.length));
    if (exitKey == 13 && text != value && dialog.accepts != nullptr && !dialog.accepts(text) &&
        !pc.inputClosed) {
      Beep(pc);
      continue;
    }
    if (exitKey == 13) value = text;
    break;
  }
  CloseFramedWindow(pc, window);
  return exitKey;
}
