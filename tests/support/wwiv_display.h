// WWIV 5 showing a display file to an ANSI caller, from the grammar of its
// codes: the bytes it sends to the caller's terminal (terminal_cells.h reads
// them), and the codes it acts on that are no colour.
//
// The file is shown line by line (up to each LF, a CR before it dropped),
// each line followed by CR LF; a line holding byte 26 is the last shown.
// In a line:
//   |n, |nn     one or two digits: below 16 the foreground (the background
//               kept), else the background (the value's low four bits, 8-15
//               blinking; the foreground kept)
//   |#n         the caller's colour n (one digit, none is 0)
//   |@x         a macro (three bytes)
//   |[...X      digits and ';' then one of A B C D H J K: a cursor or screen
//               code; any other byte ends it and '[' and the digits show
//   |{...}      an expression; without '}' on the line the '|' is dropped
//               and the rest of the line shows as it is
//   | and else  '|' shows and the byte after it is read anew
//   byte 3 + c  the caller's colour c - '0' (0-9; light grey for other
//               printable bytes; nothing for others)
//   byte 15     + two bytes: a macro, the second byte's
// The caller's colours (|#n, byte 3) are attributes; a change to one lasts
// to the end of the line, where colour 0 comes back. Every other byte goes
// to the terminal as it is.
#ifndef ORVO_TESTS_SUPPORT_WWIV_DISPLAY_H_
#define ORVO_TESTS_SUPPORT_WWIV_DISPLAY_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A caller's ten colours, as PC attributes.
using WwivColors = std::array<uint8_t, 10>;

// New users' colours in WWIV's shipped settings.
inline constexpr WwivColors kWwivStockColors = {7, 11, 14, 13, 0x1F, 10, 12, 9, 5, 3};

struct WwivShown {
  std::string terminal;              // what the caller's terminal receives
  std::vector<std::string> actedOn;  // macros, cursor codes, expressions, as written
};

WwivShown ShowOnWwiv(std::string_view file, const WwivColors& callerColors);

#endif  // ORVO_TESTS_SUPPORT_WWIV_DISPLAY_H_
