// The check's hint that an item read as code page 437 was written in
// Windows-1252: its curly apostrophe between two letters of a word, or its
// dashes standing between blanks, which code page 437 shows as other
// characters.
#ifndef ORVO_GENERATOR_CHARSET_WARNING_H_
#define ORVO_GENERATOR_CHARSET_WARNING_H_

#include <optional>
#include <string_view>

#include "dos/dos.h"
#include "generator/failure_text.h"
#include "generator/run_state.h"

// Where an item's text first looks like Windows-1252.
struct Windows1252Hint {
  int line = 0;            // from 1; lines end at LF
  unsigned char byte = 0;  // 0x92, 0x96 or 0x97
};

// The first byte 0x92 between two lower-case ASCII letters, or 0x96 or 0x97
// with a blank on both sides, in `text`; nothing when there is none.
std::optional<Windows1252Hint> FindWindows1252Hint(std::string_view text);

// The warning for item `item.number` when it was read as code page 437 and
// its content (up to the end-of-file mark) holds such a byte:
// "FILE:LINE: warning: looks like Windows-1252 (byte 0x92); ...".
std::optional<FailureText> Windows1252Warning(const RunSettings& settings, const NewsItems& news,
                                              const Dos& dos, const CurrentItem& item);

#endif  // ORVO_GENERATOR_CHARSET_WARNING_H_
