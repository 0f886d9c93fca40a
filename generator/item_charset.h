// The character set of a news item: code page 437 as the board shows it,
// UTF-8 as Linux editors write it, or Windows-1252 and ISO-8859-1 as older
// editors elsewhere do; converted to code page 437 before any line is
// measured.
#ifndef ORVO_GENERATOR_ITEM_CHARSET_H_
#define ORVO_GENERATOR_ITEM_CHARSET_H_

#include <string>
#include <string_view>

enum class ItemCharset {
  kAuto,         // UTF-8 when the item says so (byte-order mark) or looks so
  kUtf8,         // always UTF-8
  kCp437,        // never converted
  kWindows1252,  // decoded by iconv
  kLatin1,       // ISO-8859-1, decoded by iconv
};

// The length (1 to 4) of the valid UTF-8 sequence at `at` in `bytes` (no
// overlong forms, no surrogates, nothing past U+10FFFF), its code point in
// `c`; 0 when the bytes there do not form one.
size_t DecodeUtf8(std::string_view bytes, size_t at, char32_t* c);

// Parses "auto", "utf-8" (or "utf8"), "cp437", "windows-1252" (or "cp1252")
// and "iso-8859-1" (or "iso8859-1"), ignoring letter case.
bool ParseItemCharset(std::string_view text, ItemCharset* charset);

// Parses the character sets kAuto may fall back to: "cp437",
// "windows-1252" and "iso-8859-1", with the aliases and letter case above.
bool ParseFallbackCharset(std::string_view text, ItemCharset* charset);

// The text of an item's `bytes` in code page 437. They are read as UTF-8
// when `requested` says so, or (kAuto) when they start with the UTF-8
// byte-order mark or are valid UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF) holding at least one byte of 128 or more; else
// (kAuto) they are read in `fallback`. Code page 437 is returned as it is.
// UTF-8 is converted into `scratch` without its byte-order mark, each byte
// that is not part of a valid sequence becoming one '?'; Windows-1252 and
// ISO-8859-1 are decoded by iconv into `scratch`, each byte they leave
// undefined becoming '?'. Characters map in this order: ASCII as it is; the
// code page's own upper half; a fixed table of typography (quotes, dashes,
// the euro sign, a few letters without a decomposition); the first
// character of the canonical decomposition when that maps; combining marks
// on their own are dropped; anything else is '?'. The character set the
// bytes were read in (never kAuto) goes to `readAs` when given.
std::string_view ItemTextInCp437(std::string_view bytes, ItemCharset requested,
                                 ItemCharset fallback, std::string* scratch,
                                 ItemCharset* readAs = nullptr);

#endif  // ORVO_GENERATOR_ITEM_CHARSET_H_
