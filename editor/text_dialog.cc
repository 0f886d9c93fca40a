#include "editor/text_dialog.h"

#include <algorithm>

#include "editor/line_editor.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/window.h"
#include "services/bios.h"

namespace {

constexpr int kFieldRow = 9;

}  // namespace

uint8_t EnterText(Pc& pc, EditorState& state, const TextDialog& dialog, int dialogBackground,
                  std::string& value) {
  WindowRequest request = PopupRequest(state, 8, 32, 9, 64, dialogBackground, 15, dialog.title);
  OpenWindow window = OpenFramedWindow(pc, request);
  EditField field;
  field.cells.assign(static_cast<size_t>(dialog.width), ' ');
  field.length = std::min(static_cast<int>(value.size()), dialog.width);
  std::copy_n(value.begin(), field.length, field.cells.begin());
  SetCursorPosition(pc, kFieldRow, dialog.column);
  uint8_t exitKey = EditLine(pc, field, dialog.classMask, MakeAttribute(1, 7), state.editOptions,
                             state.insertMode);
  if (exitKey == 13) value = field.cells.substr(0, static_cast<size_t>(field.length));
  CloseFramedWindow(pc, window);
  return exitKey;
}
