// The character set of a news item: code page 437 as the board shows it, or
// UTF-8 as Linux editors write it, converted to code page 437 before any
// line is measured.
#ifndef ORVO_GENERATOR_ITEM_CHARSET_H_
#define ORVO_GENERATOR_ITEM_CHARSET_H_

#include <string>
#include <string_view>

enum class ItemCharset {
  kAuto,   // UTF-8 when the item says so (byte-order mark) or looks so
  kUtf8,   // always UTF-8
  kCp437,  // never converted
};

// Parses "auto", "utf-8" (or "utf8") and "cp437", ignoring letter case.
bool ParseItemCharset(std::string_view text, ItemCharset* charset);

// What `bytes` are read as under `requested`: UTF-8 when forced, when they
// start with the UTF-8 byte-order mark, or when they are valid UTF-8 holding
// at least one byte of 128 or more; else code page 437.
ItemCharset DecideItemCharset(std::string_view bytes, ItemCharset requested);

// True when `bytes` are valid UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Converts UTF-8 `bytes` to code page 437 into `out` (its storage reused),
// dropping a leading byte-order mark. Each byte that is not part of a valid
// sequence becomes one '?'. Characters map in this order: ASCII as it is;
// the code page's own upper half; a fixed table of typography (quotes,
// dashes, the euro sign, a few letters without a decomposition); the first
// character of the canonical decomposition when that maps; combining marks
// on their own are dropped; anything else is '?'.
void Utf8ToCp437(std::string_view bytes, std::string* out);

#endif  // ORVO_GENERATOR_ITEM_CHARSET_H_
