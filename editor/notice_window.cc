/*
 * Wraps a text, opens a popup just tall enough for it and a hint line, and blocks until the user
 * answers or input closes. The window grows downwards from a fixed top row.
 */
#include "editor/notice_window.h"

#include <vector>

#include "editor/menu.h"
#include "editor/window.h"
#include "pc/bios.h"
#include "pc/text_wrap.h"

namespace {

constexpr int kTop = 12, kLeft = 15, kRight = 65;
constexpr int kTextColumn = 18;
constexpr size_t kTextWidth = kRight - kTextColumn;

}  // namespace

void ShowNotice(Pc& pc, const EditorState& state, const std::string& title,
                const std::string& text) {
  const std::vector<std::string> lines = WrapWords(text, kTextWidth);
  // The hint follows the last text line: two lines fill rows 13 and 14, the hint takes 15 and the
  // window's bottom is 16.
  const int hintRow = kTop + 1 + static_cast<int>(lines.size());
  WindowRequest request = PopupRequest(state, {.top = kTop,
                                               .left = kLeft,
                                               .bottom = hintRow + 1,
                                               .right = kRight,
                                               .background = 3,
                                               .title = title});
  OpenWindow window = OpenFramedWindow(pc, request);
  const uint8_t attribute = MakeAttribute(1, 3);
  int row = kTop + 1;
  for (const std::string& line : lines) PrintAt(pc, line, row++, kTextColumn, attribute);
  PrintAt(pc, "Enter or Esc to go on.", hintRow, kTextColumn, attribute);
  for (;;) {
    const BiosKey key = ReadKey(pc);
    // Closed input ends the wait as well, so the window is still closed and the caller regains
    // control.
    if (key.character == 13 || key.character == 27 || pc.inputClosed) break;
    Beep(pc);
  }
  CloseFramedWindow(pc, window);
}
