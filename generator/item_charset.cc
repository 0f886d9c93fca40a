#include "generator/item_charset.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "services/cp437.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Typography that code page 437 lacks, and letters that Unicode does not
// decompose, as the ASCII a reader expects.
constexpr std::pair<char32_t, std::string_view> kTypography[] = {
    {U'\u2018', "'"},   {U'\u2019', "'"},   {U'\u201A', "'"},   {U'\u201B', "'"},
    {U'\u2032', "'"},   {U'\u201C', "\""},  {U'\u201D', "\""},  {U'\u201E', "\""},
    {U'\u2033', "\""},  {U'\u2012', "-"},   {U'\u2013', "-"},   {U'\u2014', "-"},
    {U'\u2015', "-"},   {U'\u2212', "-"},   {U'\u2026', "..."}, {U'\u2022', "*"},
    {U'\u20AC', "EUR"}, {U'\u00A9', "(C)"}, {U'\u00AE', "(R)"}, {U'\u2122', "(TM)"},
    {U'\u0141', "L"},   {U'\u0142', "l"},   {U'\u0110', "D"},   {U'\u0111', "d"},
    {U'\u00D0', "D"},   {U'\u00F0', "d"},   {U'\u00D8', "O"},   {U'\u00F8', "o"},
    {U'\u0152', "OE"},  {U'\u0153', "oe"},  {U'\u00DE', "TH"},  {U'\u00FE', "th"},
    {U'\u0131', "i"},
};

// The upper half of code page 437 by code point, for a binary search.
class UpperHalf {
 public:
  UpperHalf() {
    for (int code = 128; code < 256; ++code) {
      entries_[code - 128] = {Cp437Glyph(static_cast<unsigned char>(code)),
                              static_cast<unsigned char>(code)};
    }
    std::sort(entries_.begin(), entries_.end());
  }
  // The byte for `c`, or 0 when the upper half does not hold it.
  unsigned char Find(char32_t c) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(c, uint8_t{0}));
    return at != entries_.end() && at->first == c ? at->second : 0;
  }

 private:
  std::array<std::pair<char32_t, uint8_t>, 128> entries_;
};

const UpperHalf& Cp437UpperHalf() {
  static const UpperHalf table;
  return table;
}

// The one byte `c` keeps as it is or becomes, or 0 when it has none. Code
// page 437's pictures in bytes 1-31 and 127 are never chosen: boards read
// those bytes as control codes.
unsigned char DirectByte(char32_t c) {
  if (c < 0x80) return c == 0 ? 0 : static_cast<unsigned char>(c);
  return Cp437UpperHalf().Find(c);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length (1 to 4) of the valid sequence at `at`, its code point in `c`;
// 0 when the bytes there do not form one.
size_t DecodeUtf8(std::string_view bytes, size_t at, char32_t* c) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    *c = lead;
    return 1;
  }
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - at < length || byte(1) < low || byte(1) > high) return 0;
  char32_t value = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(byte(k))) return 0;
    value = (value << 6) | (byte(k) & 0x3F);
  }
  *c = value;
  return length;
}

bool IsCombiningMark(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

// The first character of the canonical decomposition of `c`, or `c` itself.
char32_t DecompositionStart(char32_t c) {
  utf8proc_int32_t parts[8];
  int boundClass = 0;
  utf8proc_ssize_t count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                                   UTF8PROC_DECOMPOSE, &boundClass);
  return count > 0 ? static_cast<char32_t>(parts[0]) : c;
}

void AppendCp437(char32_t c, std::string* out) {
  if (unsigned char byte = DirectByte(c); byte != 0 || c == 0) {
    out->push_back(static_cast<char>(byte));
    return;
  }
  for (const auto& [from, to] : kTypography) {
    if (from == c) {
      out->append(to);
      return;
    }
  }
  if (unsigned char byte = DirectByte(DecompositionStart(c)); byte != 0) {
    out->push_back(static_cast<char>(byte));
    return;
  }
  if (!IsCombiningMark(c)) out->push_back('?');
}

}  // namespace

bool ParseItemCharset(std::string_view text, ItemCharset* charset) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (folded == "auto") {
    *charset = ItemCharset::kAuto;
  } else if (folded == "utf-8" || folded == "utf8") {
    *charset = ItemCharset::kUtf8;
  } else if (folded == "cp437") {
    *charset = ItemCharset::kCp437;
  } else {
    return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view bytes) {
  char32_t c;
  for (size_t at = 0; at < bytes.size();) {
    size_t length = DecodeUtf8(bytes, at, &c);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

ItemCharset DecideItemCharset(std::string_view bytes, ItemCharset requested) {
  if (requested != ItemCharset::kAuto) return requested;
  if (bytes.starts_with(kByteOrderMark)) return ItemCharset::kUtf8;
  const bool highByte = std::any_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return highByte && IsValidUtf8(bytes) ? ItemCharset::kUtf8 : ItemCharset::kCp437;
}

void Utf8ToCp437(std::string_view bytes, std::string* out) {
  out->clear();
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  for (size_t at = 0; at < bytes.size();) {
    // Runs of ASCII are copied whole: most of a typical item.
    size_t ascii = at;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out->append(bytes.substr(at, ascii - at));
    at = ascii;
    if (at == bytes.size()) break;
    char32_t c;
    size_t length = DecodeUtf8(bytes, at, &c);
    if (length == 0) {
      out->push_back('?');
      ++at;
      continue;
    }
    AppendCp437(c, out);
    at += length;
  }
}
