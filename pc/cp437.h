// Code page 437, the PC character set, to Unicode.
#ifndef ORVO_PC_CP437_H_
#define ORVO_PC_CP437_H_

#include <string>
#include <string_view>

// The glyph of a CP437 code: codes 1-31 and 127 are pictures, never control
// characters; code 0 is a blank.
char32_t Cp437Glyph(unsigned char code);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Console text to UTF-8: control codes (0-31) pass through as controls so
// that line ends and the bell keep working; every other code becomes its glyph.
std::string Cp437TextToUtf8(std::string_view text);

#endif  // ORVO_PC_CP437_H_
