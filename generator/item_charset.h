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

// The text of an item's `bytes` in code page 437. They are read as UTF-8
// when `requested` says so, when they start with the UTF-8 byte-order mark,
// or (kAuto) when they are valid UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF) holding at least one byte of 128 or more; else they
// are code page 437 already and returned as they are. UTF-8 is converted
// into `scratch` without its byte-order mark, each byte that is not part of
// a valid sequence becoming one '?'. Characters map in this order: ASCII as
// it is; the code page's own upper half; a fixed table of typography
// (quotes, dashes, the euro sign, a few letters without a decomposition);
// the first character of the canonical decomposition when that maps;
// combining marks on their own are dropped; anything else is '?'.
std::string_view ItemTextInCp437(std::string_view bytes, ItemCharset requested,
                                 std::string* scratch);

#endif  // ORVO_GENERATOR_ITEM_CHARSET_H_
