// The one-line editor of every text setting: cursor keys and their WordStar
// control forms, word moves, insert or overwrite (shown by the cursor
// shape), and a per-field set of the character classes that may be typed.
// A field may hold more than it shows; it then scrolls sideways.
#ifndef ORVO_EDITOR_LINE_EDITOR_H_
#define ORVO_EDITOR_LINE_EDITOR_H_

#include <cstdint>
#include <string>

#include "pc/pc.h"

// Character classes, as bits of a field's class mask.
inline constexpr uint8_t kClassLetter = 1;
inline constexpr uint8_t kClassDigit = 2;
inline constexpr uint8_t kClassOther = 4;  // the other characters 33-126
inline constexpr uint8_t kClassHigh = 16;  // 128-255
inline constexpr uint8_t kClassSpace = 32;
inline constexpr uint8_t kTextClasses = 39;
inline constexpr uint8_t kDigitsOnly = 2;
inline constexpr uint8_t kAnyChar = 255;

struct EditOptions {
  uint8_t fillChar = 0xFE;      // shown in the cells after the text
  bool endOnOtherKeys = false;  // unhandled extended keys end the edit
  bool bellOnRefused = true;
  bool bellWhenFull = true;
  bool fastWrite = true;
};

// The first character of `fill` becomes the fill character (an empty text
// keeps it).
void SetEditOptions(EditOptions& options, const std::string& fill, bool endOnOtherKeys,
                    bool bellOnRefused, bool bellWhenFull, bool fastWrite);

struct EditField {
  std::string cells;  // as many cells as the text may fill; 0..length-1 are the text
  int length = 0;
  // Cells shown on the screen; when fewer than the cells, the field scrolls
  // sideways to keep the cursor in view. 0: all of them.
  int view = 0;
  int cursor = -1;  // where editing starts (-1: after the text); where it ended
};

// Edits `field` at the text cursor's position until Enter (13) or Esc (27),
// which it returns. `insertMode` is the editor's Insert state: Ins and
// Ctrl+V toggle it, and it lasts from one field to the next.
uint8_t EditLine(Pc& pc, EditField& field, uint8_t classMask, uint8_t attribute,
                 const EditOptions& options, bool& insertMode);

#endif  // ORVO_EDITOR_LINE_EDITOR_H_
