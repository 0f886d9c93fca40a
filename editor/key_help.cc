/*
 * Supplies the key lists for the menu bar, the menus and the line editor, and shows one of them in
 * a framed window sized to its length. Each list is a function-local static, built on the first
 * call, so the returned reference stays valid for later calls.
 */
#include "editor/key_help.h"

#include "editor/palette.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

constexpr int kLeft = 14, kRight = 66;
constexpr int kKeysColumn = kLeft + 2;
// Leaves 24 cells for the keys; the longest entry, the word moves of the line editor, takes 22.
constexpr int kDoesColumn = kKeysColumn + 24;

}  // namespace

const std::vector<KeyHelpLine>& MenuBarKeys() {
  static const std::vector<KeyHelpLine> lines{
      {"Left, Right", "move along the bar"},
      {"Enter", "open the menu"},
      {"Esc", "leave ORVO-Config"},
      {"F1", "this list"},
  };
  return lines;
}

const std::vector<KeyHelpLine>& MenuKeys() {
  static const std::vector<KeyHelpLine> lines{
      {"Up, Down", "move the highlight"},
      {"Enter", "choose the entry"},
      {"Esc", "close the menu"},
      {"F1", "this list"},
  };
  return lines;
}

const std::vector<KeyHelpLine>& LineEditorKeys() {
  static const std::vector<KeyHelpLine> lines{
      {"Left, Right  ^S ^D", "a character"},
      {"Ctrl+Left/Right  ^A ^F", "a word"},
      {"Home, End  ^QS ^QD", "the start, the end"},
      {"Backspace", "delete before the cursor"},
      {"Del  ^G", "delete under the cursor"},
      {"Ctrl+End  ^QY", "delete to the end"},
      {"Ins  ^V", "insert or overwrite"},
      {"Enter", "keep the text"},
      {"Esc", "keep the old value"},
      {"F1", "this list"},
  };
  return lines;
}

void ShowKeyHelp(Pc& pc, const std::vector<KeyHelpLine>& lines, Retrace retrace) {
  const TextCursor cursor = pc.cursor;
  const int rows = static_cast<int>(lines.size()) + 2;  // the lines, a blank, the hint
  // Centres the window near row 13: four lines make 6 rows, 10 to 15, and ten lines make 12 rows,
  // 7 to 18.
  const int top = 13 - rows / 2;
  WindowRequest request{.top = top,
                        .left = kLeft,
                        .bottom = top + rows - 1,
                        .right = kRight,
                        .style = FrameStyle::kDouble,
                        .foreground = kMenuForeground,
                        .background = 3,
                        .grow = true,
                        .shadow = Shadow::kDarkGrey,
                        .titleColor = 15,
                        .title = " Keys ",
                        .retrace = retrace};
  OpenWindow window = OpenFramedWindow(pc, request);
  const uint8_t keysText = MakeAttribute(15, 3), doesText = MakeAttribute(1, 3);
  int row = top;
  for (const KeyHelpLine& line : lines) {
    PrintAt(pc, line.keys, row, kKeysColumn, keysText);
    PrintAt(pc, line.does, row++, kDoesColumn, doesText);
  }
  // The loop leaves row one past the last line, so adding 1 skips the blank row and lands on the
  // window's bottom row.
  PrintAt(pc, "Any key closes this list.", row + 1, kKeysColumn, doesText);
  // The key is dropped here, so an Esc that closes the list does not also close the menu or end
  // the edit beneath it.
  ReadKey(pc);
  CloseFramedWindow(pc, window);
  pc.cursor = cursor;
}
