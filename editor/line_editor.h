// The one-line editor of every text setting: cursor keys and their WordStar
// control forms, word moves, insert or overwrite (shown by the cursor
// shape), and a per-field set of the character classes that may be typed.
// A field may hold more than it shows; it then scrolls sideways.
#ifndef ORVO_EDITOR_LINE_EDITOR_H_
#define ORVO_EDITOR_LINE_EDITOR_H_

#include <cstdint>
#include <string>

#include "pc/pc.h"

// The kinds of character a field accepts, as flags that combine with |.
enum class CharClasses : uint8_t {
  kLetter = 1,
  kDigit = 2,
  kOther = 4,  // the other characters 33-126
  kHigh = 16,  // 128-255
  kSpace = 32,
  kText = kLetter | kDigit | kOther | kSpace,
  kDigitsOnly = kDigit,
  kAnyChar = kText | kHigh,
};

constexpr CharClasses operator|(CharClasses a, CharClasses b) {
  return static_cast<CharClasses>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// True when `accepted` holds any of the classes of `classes`.
constexpr bool AnyOf(CharClasses accepted, CharClasses classes) {
  return (static_cast<uint8_t>(accepted) & static_cast<uint8_t>(classes)) != 0;
}

struct EditField {
  std::string cells;  // as many cells as the text may fill; 0..length-1 are the text
  int length = 0;
  // Cells shown on the screen; when fewer than the cells, the field scrolls
  // sideways to keep the cursor in view. 0: all of them.
  int view = 0;
  int cursor = -1;  // where editing starts (-1: after the text); where it ended
};

// Edits `field` at the text cursor's position until Enter (13) or Esc (27),
// which it returns. The cells after the text show character 254; a refused
// key and a character typed into a full field ring the bell. `insertMode` is the editor's Insert
// state: Ins and Ctrl+V toggle it, and it lasts from one field to the next.
uint8_t EditLine(Pc& pc, EditField& field, CharClasses accepted, uint8_t attribute,
                 bool& insertMode);

#endif  // ORVO_EDITOR_LINE_EDITOR_H_
