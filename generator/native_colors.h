// Colour changes in the boards' own display-file codes, for the bulletins
// written for one board rather than for an ANSI terminal. Each function is
// the native counterpart of a sequence in ansi_colors.h: the colour file's
// colour changes and its clear screen.
#ifndef ORVO_GENERATOR_NATIVE_COLORS_H_
#define ORVO_GENERATOR_NATIVE_COLORS_H_

#include <string>
#include <string_view>

#include "generator/color_attr.h"

enum class NativeFormat {
  kMsg,        // Ctrl-A codes: byte 1 and a letter or digit
  kPcb,        // "@X" and two hex digits, background then foreground
  kWwiv,       // WWIV 5: "|" and two decimal digits, as kPipe; byte 12 clears
  kWwivHeart,  // heart codes: byte 3 and a digit 0-9, the caller's colour scheme
  kPipe,       // "|" and two decimal digits
};

// Appends the codes that change the colour from `from` (what the screen shows
// now) to `to`; nothing when the two look the same in that format. The
// foreground counts 0-15 and the background 0-7, as in ColorSequence: the
// background's bright bit is ignored.
void AppendNativeColor(NativeFormat format, ColorAttr from, ColorAttr to, std::string* out);

// Appends the codes that set `to` whatever the colour before was.
void AppendWholeNativeColor(NativeFormat format, ColorAttr to, std::string* out);

// The format's clear-screen code, used where the colour file writes ESC[2J.
std::string_view NativeClearScreen(NativeFormat format);

// Appends `sigil` so that the format's board shows it as a character, where
// the board reads a code in what follows: the sigil, then a code repeating
// the colour the screen shows (`color`), which the board reads instead of
// joining the sigil to the text. WWIV takes a '|' before another '|' as a
// character, and "|07" with a foreground of 7 changes nothing. False (and
// nothing appended) where the format has no such code for `sigil`.
bool AppendSigilBeforeOwnCode(NativeFormat format, char sigil, ColorAttr color, std::string* out);

#endif  // ORVO_GENERATOR_NATIVE_COLORS_H_
