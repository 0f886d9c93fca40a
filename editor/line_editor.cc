#include "editor/line_editor.h"

#include <algorithm>

#include "editor/key_help.h"
#include "pc/bios.h"
#include "pc/screen.h"

namespace {

// The character shown in the cells after the text.
constexpr char kFillChar = '\xFE';

// Control characters of the WordStar keys.
constexpr uint8_t kCtrlA = 1, kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7;
constexpr uint8_t kCtrlQ = 17, kCtrlR = 18, kCtrlS = 19, kCtrlV = 22, kCtrlX = 24, kCtrlY = 25;

struct Editing {
  Pc& pc;
  EditField& field;
  CharClasses accepted;
  uint8_t attribute;
  bool& insertMode;
  int row, column;  // the origin: where the first cell shown is
  int cursor = 0;
  int scroll = 0;  // the first cell shown
  // The cells just before and after the view, as they were: they show "<"
  // and ">" while text is hidden on that side.
  struct Beside {
    int column = 0;  // 0: off the screen
    uint16_t cell = 0;
  } before, after;

  int Width() const { return static_cast<int>(field.cells.size()); }
  int View() const { return field.view > 0 ? std::min(field.view, Width()) : Width(); }
  char At(int i) const { return field.cells[static_cast<size_t>(i)]; }
};

void Refuse(Editing& e) { Beep(e.pc); }

// Keeps the cursor in view: on a shown cell, or just past the last one when
// the text fills every cell.
void ScrollToCursor(Editing& e) {
  // No more of the view past the text than the cell after it: text deleted
  // at the end brings what is before it back into view.
  const int end = std::min(e.field.length + 1, e.Width());
  e.scroll = std::min(e.scroll, std::max(0, end - e.View()));
  const int last = e.cursor == e.Width() ? e.View() : e.View() - 1;
  if (e.cursor < e.scroll) e.scroll = e.cursor;
  if (e.cursor - e.scroll > last) e.scroll = e.cursor - last;
}

Editing::Beside CellBeside(const Pc& pc, int row, int column) {
  if (column < 1 || column > kScreenColumns) return {};
  return {column, pc.video.Cell(row, column)};
}

void ShowBeside(Editing& e, const Editing::Beside& beside, bool marked, char marker) {
  if (beside.column == 0) return;
  const char shown = marked ? marker : static_cast<char>(beside.cell & 0xFF);
  PrintAt(e.pc, std::string(1, shown), e.row, beside.column, static_cast<uint8_t>(beside.cell >> 8),
          Retrace::kSkip);
}

void Draw(Editing& e) {
  ScrollToCursor(e);
  std::string shown = e.field.cells.substr(0, static_cast<size_t>(e.field.length));
  shown.resize(e.field.cells.size(), kFillChar);
  shown = shown.substr(static_cast<size_t>(e.scroll), static_cast<size_t>(e.View()));
  PrintAt(e.pc, shown, e.row, e.column, e.attribute, Retrace::kSkip);
  if (e.View() < e.Width()) {
    ShowBeside(e, e.before, e.scroll > 0, '<');
    ShowBeside(e, e.after, e.field.length > e.scroll + e.View(), '>');
  }
  // Past the end of a full field the cursor stays on its last cell.
  const int offset = std::min(e.cursor - e.scroll, e.View() - 1);
  SetCursorPosition(e.pc, e.row, std::min(e.column + offset, kScreenColumns));
  e.pc.cursor.shape = e.insertMode ? CursorShape::kBlock : CursorShape::kUnderline;
}

void DeleteUnderCursor(Editing& e) {
  if (e.cursor >= e.field.length) return;
  std::string& cells = e.field.cells;
  cells.erase(static_cast<size_t>(e.cursor), 1);
  cells.insert(static_cast<size_t>(e.field.length - 1), 1, ' ');
  --e.field.length;
}

bool WordStartsAt(const Editing& e, int p) {
  return e.At(p) != ' ' && (p == 0 || e.At(p - 1) == ' ');
}

void WordLeft(Editing& e) {
  if (e.cursor == 0) return;
  int p = e.cursor - 1;
  while (p > 0 && !WordStartsAt(e, p)) --p;
  e.cursor = p;
}

void WordRight(Editing& e) {
  if (e.cursor >= e.field.length) return;
  int p = e.cursor + 1;
  while (p < e.field.length && !(e.At(p) != ' ' && e.At(p - 1) == ' ')) ++p;
  e.cursor = p;
}

CharClasses ClassOf(uint8_t c) {
  if (c == ' ') return CharClasses::kSpace;
  if (c >= 128) return CharClasses::kHigh;
  if (c >= '0' && c <= '9') return CharClasses::kDigit;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return CharClasses::kLetter;
  return CharClasses::kOther;
}

void Type(Editing& e, uint8_t c) {
  if (e.cursor == e.Width()) {
    Beep(e.pc);
    return;
  }
  if (!AnyOf(e.accepted, ClassOf(c))) return Refuse(e);
  std::string& cells = e.field.cells;
  if (e.insertMode) {
    if (e.field.length == e.Width()) return;  // full: dropped without a bell
    cells.insert(static_cast<size_t>(e.cursor), 1, static_cast<char>(c));
    cells.pop_back();
    ++e.field.length;
  } else {
    if (e.cursor == e.field.length) ++e.field.length;
    cells[static_cast<size_t>(e.cursor)] = static_cast<char>(c);
  }
  ++e.cursor;
}

void ToggleInsert(Editing& e) { e.insertMode = !e.insertMode; }

// Extended keys (character 0), by scan code.
void ExtendedKey(Editing& e, uint8_t scanCode) {
  switch (scanCode) {
    case scan::kLeft:
      e.cursor = std::max(e.cursor - 1, 0);
      break;
    case scan::kRight:
      e.cursor = std::min(e.cursor + 1, e.field.length);
      break;
    case scan::kHome:
      e.cursor = 0;
      break;
    case scan::kEnd:
      e.cursor = e.field.length;
      break;
    case scan::kCtrlLeft:
      WordLeft(e);
      break;
    case scan::kCtrlRight:
      WordRight(e);
      break;
    case scan::kDelete:
      DeleteUnderCursor(e);
      break;
    case scan::kCtrlEnd:
      std::fill(e.field.cells.begin() + e.cursor, e.field.cells.begin() + e.field.length, ' ');
      e.field.length = e.cursor;
      break;
    case scan::kInsert:
      ToggleInsert(e);
      break;
    default:
      Refuse(e);
  }
}

// The Ctrl+Q forms: ^Q^S Home, ^Q^D End, ^Q^Y delete to the end.
bool PrefixedKey(Editing& e, uint8_t c) {
  switch (c) {
    case kCtrlS:
      ExtendedKey(e, scan::kHome);
      return true;
    case kCtrlD:
      ExtendedKey(e, scan::kEnd);
      return true;
    case kCtrlY:
      ExtendedKey(e, scan::kCtrlEnd);
      return true;
    default:
      return false;
  }
}

void CharacterKey(Editing& e, uint8_t c) {
  switch (c) {
    case kCtrlS:
      return ExtendedKey(e, scan::kLeft);
    case kCtrlD:
      return ExtendedKey(e, scan::kRight);
    case kCtrlA:
      return ExtendedKey(e, scan::kCtrlLeft);
    case kCtrlF:
      return ExtendedKey(e, scan::kCtrlRight);
    case kCtrlG:
      return ExtendedKey(e, scan::kDelete);
    case kCtrlV:
      return ExtendedKey(e, scan::kInsert);
    case kCtrlE:
    case kCtrlX:
    case kCtrlR:
    case kCtrlC:
      return Refuse(e);  // Up, Down, PgUp and PgDn: no meaning on one line
    case 8:
    case 127:
      if (e.cursor == 0) return Refuse(e);
      --e.cursor;
      return DeleteUnderCursor(e);
  }
  if (c < 32) return Refuse(e);  // Ctrl+Y alone, Tab and the other controls
  Type(e, c);
}

}  // namespace

uint8_t EditLine(Pc& pc, EditField& field, CharClasses accepted, uint8_t attribute,
                 bool& insertMode) {
  const TextCursor saved = pc.cursor;
  field.length = std::clamp(field.length, 0, static_cast<int>(field.cells.size()));
  Editing e{pc, field, accepted, attribute, insertMode, saved.row, saved.column, 0, 0, {}, {}};
  e.cursor = field.cursor < 0 ? field.length : std::min(field.cursor, field.length);
  e.before = CellBeside(pc, e.row, e.column - 1);
  e.after = CellBeside(pc, e.row, e.column + e.View());
  pc.cursor.visible = true;
  for (;;) {
    Draw(e);
    BiosKey key = ReadKey(pc);
    bool prefixed = false;
    if (key.character == kCtrlQ) {
      prefixed = true;
      key = ReadKey(pc);
    }
    if (key.character == 13 || key.character == 27) {
      if (e.View() < e.Width()) {
        ShowBeside(e, e.before, false, '<');
        ShowBeside(e, e.after, false, '>');
      }
      pc.cursor.shape = saved.shape;
      pc.cursor.visible = saved.visible;
      field.cursor = e.cursor;
      return key.character;
    }
    if (prefixed && PrefixedKey(e, key.character)) continue;
    if (key == kHelpKey) {
      ShowKeyHelp(pc, LineEditorKeys(), Retrace::kSkip);
    } else if (key.character == 0) {
      ExtendedKey(e, key.scan);
    } else {
      CharacterKey(e, key.character);
    }
  }
}
