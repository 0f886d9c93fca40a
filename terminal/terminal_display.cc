// Shows the video memory on the terminal through ncursesw.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pc/ansi_order.h"
#include "pc/cp437.h"
#include "pc/text_wrap.h"
#include "terminal/screen_fit.h"
#include "terminal/terminal_internal.h"

namespace terminal_internal {
namespace {

constexpr int kCells = kScreenRows * kScreenColumns;

// PC colour numbers to curses ones, which are numbered as ANSI's are.
static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
              COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7);
constexpr std::array<short, 8> kCursesColor = [] {
  std::array<short, 8> colors{};
  for (size_t pc = 0; pc < colors.size(); ++pc) colors[pc] = static_cast<short>(kAnsiColorOfPc[pc]);
  return colors;
}();

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(const ColorModel& colors, const CursorShapes& shapes)
      : colors_(colors), shapes_(shapes), drawn_(kCells, 0) {}

  void Present(const VideoMemory& video, const TextCursor& cursor) override {
    if (!IsActive()) return;
    TakeResize();
    if (ResizeCount() != seenResizes_) {
      seenResizes_ = ResizeCount();
      valid_ = false;
    }
    if (LINES < kFewestTerminalRows || COLS < kScreenColumns) {
      ShowTooSmall();
      return;
    }
    hidden_ = false;
    const int leftOut = LeftOutRow(video, cursor, LINES);
    DrawRows(video, leftOut);

    if (cursor.visible) {
      SetCursorVisible(true);
      // The shape goes out before the update; curses has flushed its own
      // output at this point, so the order on the wire is kept.
      if (shape_ != cursor.shape) {
        const std::string& bytes =
            cursor.shape == CursorShape::kBlock ? shapes_.block : shapes_.underline;
        if (!bytes.empty()) {
          WriteAll(bytes);
          NoteShapeChanged();
        }
        shape_ = cursor.shape;
      }
      move(TerminalLine(Clamp(cursor.row, 1, kScreenRows), leftOut) - 1,
           Clamp(cursor.column, 1, kScreenColumns) - 1);
    } else {
      SetCursorVisible(false);
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  void Invalidate() override {
    valid_ = false;
    if (IsActive()) clearok(curscr, TRUE);
  }

  void Bell() override {
    if (IsActive()) beep();
  }

  bool Hidden() const override { return hidden_; }

 private:
  static int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
  }

  // Draws what changed on each terminal line, the rows below `leftOut`
  // (when not 0) one line higher.
  void DrawRows(const VideoMemory& video, int leftOut) {
    const bool all = !valid_;
    if (all) erase();  // a larger window shows blanks beyond the screen
    const int lines = leftOut != 0 ? kScreenRows - 1 : kScreenRows;
    for (int line = 1; line <= lines; ++line) {
      const int row = ScreenRowOfLine(line, leftOut);
      for (int column = 1; column <= kScreenColumns; ++column) {
        const uint16_t cell = video.Cell(row, column);
        uint16_t& drawn = drawn_[(line - 1) * kScreenColumns + column - 1];
        if (!all && drawn == cell) continue;
        DrawCell(line - 1, column - 1, cell);
        drawn = cell;
      }
    }
    valid_ = true;
  }

  void ShowTooSmall() {
    valid_ = false;  // draw everything once the window is large enough
    hidden_ = true;
    SetCursorVisible(false);
    erase();
    const std::string notice = "Please enlarge the terminal to at least " +
                               std::to_string(kScreenColumns) + "x" +
                               std::to_string(kFewestTerminalRows) + " (now " +
                               std::to_string(COLS) + "x" + std::to_string(LINES) + ").";
    int row = 0;
    for (const std::string& line : WrapWords(notice, static_cast<size_t>(std::max(COLS, 1)))) {
      if (row >= LINES) break;
      mvaddnstr(row++, 0, line.c_str(), COLS);  // ERR in a one-line window's last cell
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  void SetCursorVisible(bool visible) {
    const int wanted = visible ? 1 : 0;
    if (cursorVisibility_ == wanted) return;
    curs_set(wanted);
    cursorVisibility_ = wanted;
  }

  void DrawCell(int row, int column, uint16_t cell) {
    const uint8_t attribute = cell >> 8;
    wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph(cell & 0xFF)), L'\0'};
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (!Style(attribute, &attributes, &pair)) text[0] = L' ';
    cchar_t character;
    setcchar(&character, text, attributes, pair, nullptr);
    // The bottom-right cell returns ERR (the cursor cannot move past it);
    // the character is stored all the same.
    mvadd_wch(row, column, &character);
  }

  // The curses attributes and colour pair for a PC attribute; false when the
  // character cannot be seen (foreground as background) and a blank will do.
  bool Style(uint8_t attribute, attr_t* attributes, short* pair) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    if (attribute & 0x80) *attributes |= A_BLINK;
    if (!colors_.hasColor) {
      // As a monochrome adapter shows it: bright, underlined (foreground 1
      // on black), or inverse (light background, dark foreground).
      if (foreground & 0x08) *attributes |= A_BOLD;
      if ((foreground & 0x07) == 1 && background == 0) *attributes |= A_UNDERLINE;
      if (background != 0 && (foreground & 0x07) == 0) *attributes |= A_REVERSE;
      return true;
    }
    if (foreground == background) {
      // Drawn as a blank with a pair of that background that is needed anyway,
      // which saves the pairs for these combinations.
      *attributes &= ~A_BLINK;
      *pair = Pair(background == 7 ? COLOR_BLACK : COLOR_WHITE, kCursesColor[background]);
      return false;
    }
    short cursesForeground = kCursesColor[foreground & 0x07];
    if (foreground & 0x08) {
      if (colors_.brightViaBold) {
        *attributes |= A_BOLD;
      } else {
        cursesForeground = static_cast<short>(cursesForeground + 8);
      }
    }
    *pair = Pair(cursesForeground, kCursesColor[background]);
    return true;
  }

  // The colour pair for a foreground (0-15) and background (0-7), made when
  // first needed. Pair 0 is the terminal's default colours, not one of ours.
  short Pair(short foreground, short background) {
    short& pair = pairs_[foreground][background];
    if (pair != 0) return pair;
    if (nextPair_ < colors_.maxPairs && nextPair_ <= 0x7FFF &&
        init_pair(static_cast<short>(nextPair_), foreground, background) == OK) {
      pair = static_cast<short>(nextPair_++);
      return pair;
    }
    // Out of pairs: the same background with another foreground is the
    // closest, else the default colours. Not remembered, as that could change.
    for (int other = 0; other < 16; ++other) {
      if (pairs_[other][background] != 0) return pairs_[other][background];
    }
    return 0;
  }

  ColorModel colors_;
  CursorShapes shapes_;
  std::vector<uint16_t> drawn_;  // what each terminal cell shows
  bool valid_ = false;           // whether drawn_ holds anything
  bool hidden_ = false;          // the enlarge notice stands in for the screen
  uint64_t seenResizes_ = 0;
  int cursorVisibility_ = 0;  // StartTerminal hid it
  std::optional<CursorShape> shape_;
  short pairs_[16][8] = {};
  int nextPair_ = 1;
};

}  // namespace

std::unique_ptr<Display> MakeDisplay(const ColorModel& colors, const CursorShapes& shapes) {
  return std::make_unique<TerminalDisplay>(colors, shapes);
}

}  // namespace terminal_internal
