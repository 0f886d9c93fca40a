#include "generator/item_charset.h"

#include <iconv.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "pc/cp437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr uint64_t kHighBits = 0x8080808080808080ull;  // the top bit of eight bytes

// The first position from `at` on that holds a byte of 128 or more, or the
// size: eight bytes at a time, since most of an item is ASCII.
size_t SkipAscii(std::string_view bytes, size_t at) {
  for (uint64_t word; at + 8 <= bytes.size(); at += 8) {
    std::memcpy(&word, bytes.data() + at, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t DecodeUtf8(std::string_view bytes, size_t at, char32_t* c) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    *c = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF && bytes.size() - at >= 2 && IsContinuation(byte(1))) {
    // Two bytes, the form of every accented Latin letter: the common case first.
    *c = ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
    return 2;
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

namespace {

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

// Appends what `c` becomes in code page 437: ASCII as it is; the code page's
// own upper half; the typography table; the first character of the canonical
// decomposition when that maps; nothing for a combining mark on its own;
// else '?'. Every character set an item is read in goes through this rule.
void AppendInCp437(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
    return;
  }
  if (unsigned char byte = DirectByte(c); byte != 0) {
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

// What the characters of the Basic Multilingual Plane become, each worked
// out once: a table look-up per character instead of searches.
class ConversionMemo {
 public:
  // Writes what `c` becomes at `put`; returns the end.
  char* Put(char32_t c, char* put) {
    if (c < 0x80) {
      *put++ = static_cast<char>(c);
      return put;
    }
    if (c >= entries_.size()) return PutConverted(c, put);
    uint16_t& entry = entries_[c];
    if (entry == kUnknown) {
      std::string one;
      AppendInCp437(c, &one);
      entry = one.empty()       ? kDropped
              : one.size() == 1 ? static_cast<unsigned char>(one[0])
                                : kLonger;
    }
    if (entry < 256) {
      *put++ = static_cast<char>(entry);
    } else if (entry == kLonger) {
      put = PutConverted(c, put);
    }
    return put;
  }
  // What the sequence at `bytes` is known to become, by its first two
  // bytes as they stand: 1-255, the byte a character of two bytes becomes;
  // 256 or more, the page of `thirds_` a character of three bytes starting
  // with them finds its byte in by its third byte (KnownThird); 0, not
  // known yet, or no valid start. Keys are only ever noted from valid
  // sequences, so a look-up is all the checks of one too.
  uint16_t KnownStart(const char* bytes) const { return starts_[PairKey(bytes)]; }
  // The byte the three-byte character whose start gave `page` and whose
  // third byte is `third` becomes, or 0 when it is not known yet or `third`
  // does not continue a sequence: the typographic quotes and dashes of text
  // from a word processor, as common there as accented letters.
  unsigned char KnownThird(uint16_t page, char third) const {
    return thirds_[page | static_cast<unsigned char>(third)];
  }
  // Notes what the valid sequence of `length` (two or three) bytes at
  // `bytes`, character `c`, became, once Put has worked it out: a character
  // that becomes one byte is then found by KnownStart (and KnownThird).
  void NoteSequence(const char* bytes, size_t length, char32_t c) {
    if (length != 2 && length != 3) return;
    const uint16_t entry = entries_[c];
    if (entry == kUnknown || entry >= 256) return;
    uint16_t& start = starts_[PairKey(bytes)];
    if (length == 2) {
      start = entry;
    } else {
      if (start == 0) {
        if (pagesUsed_ == kPages) return;
        start = static_cast<uint16_t>(++pagesUsed_ << 8);
      }
      thirds_[start | static_cast<unsigned char>(bytes[2])] = static_cast<unsigned char>(entry);
    }
  }

 private:
  static char* PutConverted(char32_t c, char* put) {
    std::string text;
    AppendInCp437(c, &text);
    return std::copy(text.begin(), text.end(), put);
  }

  static constexpr uint16_t kUnknown = 0;  // no character outside ASCII becomes byte 0
  static constexpr uint16_t kDropped = 256;
  static constexpr uint16_t kLonger = 257;  // several characters ("EUR")
  static uint16_t PairKey(const char* bytes) {
    uint16_t key;
    std::memcpy(&key, bytes, 2);
    return key;
  }
  static constexpr uint16_t kPages = 255;  // page 0 is never one
  std::array<uint16_t, 0x10000> entries_{};
  std::array<uint16_t, 0x10000> starts_{};       // by PairKey
  std::array<unsigned char, 0x10000> thirds_{};  // 256 a page, by the third byte
  uint16_t pagesUsed_ = 0;
};

ConversionMemo& Memo() {
  static ConversionMemo memo;
  return memo;
}

// The most a UTF-8 character becomes, against the bytes it takes: "(C)" for
// the two bytes of U+00A9.
constexpr size_t kMostGrowth = 2;

// The most any one character becomes: "(TM)".
constexpr size_t kLongestConversion = 4;

constexpr bool TypographyFitsGrowth() {
  for (const auto& [from, to] : kTypography) {
    const size_t length = from < 0x800 ? 2 : from < 0x10000 ? 3 : 4;
    if (to.size() > kMostGrowth * length || to.size() > kLongestConversion) return false;
  }
  return true;
}
static_assert(TypographyFitsGrowth());

// Copies the run of ASCII that `from` (`size` bytes) starts with to `to`,
// which has room for `size` bytes, and gives its length. Each block is
// stored before it is tested, and the run's end found in the block by its
// top bits: a call to find the run and another to copy it cost more than
// the copy for the short runs between accented letters, and the run's end
// byte by byte cost a third of the conversion.
inline size_t CopyAscii(const char* from, size_t size, char* to) {
  size_t n = 0;
#if defined(__SSE2__)
  // 32 bytes a step, in two blocks of sixteen.
  for (; n + 32 <= size; n += 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n + 16), high);
    if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) {
      const auto tops = static_cast<uint32_t>(_mm_movemask_epi8(low)) |
                        static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16;
      return n + static_cast<size_t>(std::countr_zero(tops));
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (uint64_t word; n + 8 <= size; n += 8) {
      std::memcpy(&word, from + n, 8);
      std::memcpy(to + n, &word, 8);
      if ((word & kHighBits) != 0)
        return n + static_cast<size_t>(std::countr_zero(word & kHighBits)) / 8;
    }
  }
  for (; n < size && static_cast<unsigned char>(from[n]) < 0x80; ++n) to[n] = from[n];
  return n;
}

#if defined(__SSE2__)
inline __m128i Load16(const char* from) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

inline void Store16(char* to, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
}

// The top bits of 64 bytes, the first in the lowest bit.
inline uint64_t TopBits(const __m128i (&bytes)[4]) {
  uint64_t bits = 0;
  for (int k = 0; k < 4; ++k)
    bits |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(bytes[k]))} << (16 * k);
  return bits;
}

// Which of 64 bytes are above `floor` as signed bytes, the first in the lowest bit.
inline uint64_t AboveBits(const __m128i (&bytes)[4], __m128i floor) {
  uint64_t bits = 0;
  for (int k = 0; k < 4; ++k)
    bits |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes[k], floor)))}
            << (16 * k);
  return bits;
}

// The byte the character at `bytes` is known to become, or 0 when it is
// not known. Both look-ups are made and the result chosen without a
// branch: whether a character of two bytes or of three comes next is as
// random as the text.
inline unsigned char LookUp(const char* bytes, const ConversionMemo& memo) {
  const uint16_t start = memo.KnownStart(bytes);
  const unsigned char third = memo.KnownThird(start & 0xFF00, bytes[2]);
  return static_cast<unsigned char>(start < 256 ? start : third);
}

constexpr size_t kBlock = 64;

// A block of bytes by the kind of each byte, the first in the lowest bit.
struct BlockBytes {
  uint64_t leads;          // 0xC0 and up: the first byte of a character of two or more
  uint64_t longs;          // 0xE0 and up: of three or more
  uint64_t continuations;  // 0x80-0xBF
};

// Where a block's conversion got to: the next byte to read and to write,
// and whether the whole block went in.
struct BlockProgress {
  size_t at;
  char* to;
  bool whole;
};

inline void Copy32(const char* from, char* to) {
  Store16(to, Load16(from));
  Store16(to + 16, Load16(from + 16));
}

// The next byte to read and to write of the block at `at`, already put
// at `to` as far as its first character not known: there. Every byte before
// that character is one out, but the continuation bytes. (Only when a block
// holds a character seen for the first time, or one that does not become
// one byte.)
BlockProgress UpToUnknown(const char* from, size_t at, const BlockBytes& kinds, char* to,
                          const ConversionMemo& memo) {
  uint64_t leads = kinds.leads;
  while (leads != 0 && LookUp(from + at + std::countr_zero(leads), memo) != 0) leads &= leads - 1;
  const auto first = static_cast<unsigned>(std::countr_zero(leads));  // some character is unknown
  const uint64_t before = (uint64_t{1} << first) - 1;
  return {at + first, to + first - std::popcount(kinds.continuations & before), false};
}

// Puts the characters of the block at `at`, which is already stored at
// `to` as it is, when they are all known. Each character's length comes
// from its lead byte's kind, so where each one goes is known without
// waiting for any look-up; each is followed by a copy of the bytes after
// it, which puts the ASCII up to the next one.
BlockProgress ConvertBlockCharacters(const char* from, size_t at, const BlockBytes& kinds, char* to,
                                     const ConversionMemo& memo) {
  char* put = to;
  unsigned end = 0;  // the first byte of the block not yet taken
  bool known = true;
  for (uint64_t leads = kinds.leads; leads != 0; leads &= leads - 1) {
    const auto lead = static_cast<unsigned>(std::countr_zero(leads));
    put += lead - end;
    const unsigned char byte = LookUp(from + at + lead, memo);
    *put++ = static_cast<char>(byte);
    known &= byte != 0;
    end = lead + 2 + ((kinds.longs >> lead) & 1);
    Copy32(from + at + end, put);
    if (end < kBlock) Copy32(from + at + end + 32, put + 32);
  }
  if (!known) return UpToUnknown(from, at, kinds, to, memo);
  if (end < kBlock) {
    put += kBlock - end;
    end = kBlock;
  }
  return {at + end, put, true};
}
#endif

// Converts UTF-8 from `at` on in blocks of 64 bytes while a block, a
// character's two bytes past it and a copy of 64 bytes from anywhere in
// it are left: a block of ASCII is stored as it is, and one whose
// characters of two or three bytes are all known goes in without leaving
// the loop. Stops at anything else; returns where. Text from a word
// processor has a character of two or three bytes every 22 bytes or so;
// taken one after another, each found from the one before, converting
// 1,000 such items took 14% of the time of a run on the same text in code
// page 437; with every character of a block found from the one mask, 7.5%
// (though with more instructions: 30 M against 17 M).
size_t ConvertBlocks(const char* from, size_t at, size_t size, char** put,
                     const ConversionMemo& memo) {
#if defined(__SSE2__)
  char* to = *put;
  const __m128i aboveContinuations = _mm_set1_epi8(static_cast<char>(0xBF));
  const __m128i aboveTwoByteLeads = _mm_set1_epi8(static_cast<char>(0xDF));
  while (at + kBlock + 2 + kBlock <= size) {
    __m128i bytes[4];
    for (int k = 0; k < 4; ++k) {
      bytes[k] = Load16(from + at + 16 * k);
      Store16(to + 16 * k, bytes[k]);
    }
    const uint64_t tops = TopBits(bytes);
    if (tops == 0) {
      at += kBlock;
      to += kBlock;
      continue;
    }
    // As signed bytes, lead bytes are above 0xBF and 0xDF; ASCII is too.
    BlockBytes kinds;
    kinds.leads = tops & AboveBits(bytes, aboveContinuations);
    kinds.longs = tops & AboveBits(bytes, aboveTwoByteLeads);
    kinds.continuations = tops & ~kinds.leads;
    // Characters of two and three bytes, each followed by its continuation
    // bytes and no more; else (stray bytes, characters of four bytes) the
    // block is left to the general rule.
    if (((kinds.leads << 1) | (kinds.longs << 2)) != kinds.continuations) break;
    const BlockProgress end = ConvertBlockCharacters(from, at, kinds, to, memo);
    at = end.at;
    to = end.to;
    if (!end.whole) break;
  }
  *put = to;
#else
  static_cast<void>(from);
  static_cast<void>(size);
  static_cast<void>(put);
  static_cast<void>(memo);
#endif
  return at;
}

// Converts UTF-8 `bytes` into the start of `out`, `*used` bytes of it.
// Strict: stops with false at the first byte that is not part of a valid
// sequence; else each such byte becomes '?'. `out` only grows: a zero fill
// of twice each item's size cost a tenth of reading UTF-8 items.
bool ConvertUtf8(std::string_view bytes, bool strict, std::string* out, size_t* used) {
  if (out->size() < bytes.size() * kMostGrowth) out->resize(bytes.size() * kMostGrowth);
  char* const begin = out->data();
  char* put = begin;
  ConversionMemo& memo = Memo();
  const size_t size = bytes.size();
  const char* const from = bytes.data();
  for (size_t at = 0; at < size;) {
    at = ConvertBlocks(from, at, size, &put, memo);
    const size_t ascii = CopyAscii(from + at, size - at, put);
    at += ascii;
    put += ascii;
    if (at == size) break;
    // Two bytes, every accented Latin letter: decoded here.
    const auto lead = static_cast<unsigned char>(from[at]);
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < size &&
        IsContinuation(static_cast<unsigned char>(from[at + 1]))) {
      const char32_t c = ((lead & 0x1F) << 6) | (from[at + 1] & 0x3F);
      put = memo.Put(c, put);
      memo.NoteSequence(from + at, 2, c);
      at += 2;
      continue;
    }
    char32_t c;
    const size_t length = DecodeUtf8(bytes, at, &c);
    if (length == 0) {
      if (strict) return false;
      *put++ = '?';
      ++at;
    } else {
      put = memo.Put(c, put);
      memo.NoteSequence(from + at, length, c);
      at += length;
    }
  }
  *used = static_cast<size_t>(put - begin);
  return true;
}

// A character set of one byte a character that the C library's iconv
// decodes, opened on first use and kept for the rest of the run. The names
// are iconv's own, so the locale plays no part.
class IconvDecoder {
 public:
  explicit IconvDecoder(const char* name) : descriptor_(iconv_open("UTF-32LE", name)) {}
  ~IconvDecoder() {
    if (Opened()) iconv_close(descriptor_);
  }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  // Converts `bytes` into `out`: each byte iconv cannot decode becomes '?'.
  // Without a descriptor ASCII stays and every other byte becomes '?'.
  void Convert(std::string_view bytes, std::string* out) {
    out->resize(bytes.size() * kLongestConversion);
    char* put = out->data();
    if (!Opened()) {
      for (char byte : bytes) *put++ = static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
      out->resize(put - out->data());
      return;
    }
    // One code point a byte, so the whole item fits at once.
    units_.resize(bytes.size());
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    ConversionMemo& memo = Memo();
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* units = reinterpret_cast<char*>(units_.data());
      size_t outLeft = units_.size() * 4;
      const size_t result = iconv(descriptor_, &in, &inLeft, &units, &outLeft);
      const size_t decoded = units_.size() - outLeft / 4;
      for (size_t k = 0; k < decoded; ++k) put = memo.Put(FromLittleEndian(units_[k]), put);
      if (result != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ, or EINVAL for a sequence cut short: one '?' for the byte.
      *put++ = '?';
      ++in;
      --inLeft;
    }
    out->resize(put - out->data());
  }

 private:
  // iconv_open's failure is (iconv_t)-1.
  bool Opened() const { return reinterpret_cast<std::intptr_t>(descriptor_) != -1; }

  static char32_t FromLittleEndian(uint32_t unit) {
    unsigned char b[4];
    std::memcpy(b, &unit, 4);
    return static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t{b[3]} << 24));
  }

  iconv_t descriptor_;
  std::vector<uint32_t> units_;  // the decoded code points, kept from item to item
};

IconvDecoder& Windows1252() {
  static IconvDecoder decoder("WINDOWS-1252");
  return decoder;
}

IconvDecoder& Latin1() {
  static IconvDecoder decoder("ISO-8859-1");
  return decoder;
}

// `bytes`, which are in `charset` (not kAuto, not kUtf8), in code page 437.
std::string_view SingleByteTextInCp437(std::string_view bytes, ItemCharset charset,
                                       std::string* scratch) {
  if (charset == ItemCharset::kCp437) return bytes;
  if (SkipAscii(bytes, 0) == bytes.size()) return bytes;
  (charset == ItemCharset::kWindows1252 ? Windows1252() : Latin1()).Convert(bytes, scratch);
  return *scratch;
}

std::string AsciiLower(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return folded;
}

// The character sets of one byte a character, by their names.
bool ParseSingleByteCharset(const std::string& folded, ItemCharset* charset) {
  if (folded == "cp437") {
    *charset = ItemCharset::kCp437;
  } else if (folded == "windows-1252" || folded == "cp1252") {
    *charset = ItemCharset::kWindows1252;
  } else if (folded == "iso-8859-1" || folded == "iso8859-1") {
    *charset = ItemCharset::kLatin1;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ParseItemCharset(std::string_view text, ItemCharset* charset) {
  const std::string folded = AsciiLower(text);
  if (folded == "auto") {
    *charset = ItemCharset::kAuto;
  } else if (folded == "utf-8" || folded == "utf8") {
    *charset = ItemCharset::kUtf8;
  } else {
    return ParseSingleByteCharset(folded, charset);
  }
  return true;
}

bool ParseFallbackCharset(std::string_view text, ItemCharset* charset) {
  return ParseSingleByteCharset(AsciiLower(text), charset);
}

std::string_view ItemTextInCp437(std::string_view bytes, ItemCharset requested,
                                 ItemCharset fallback, std::string* scratch, ItemCharset* readAs) {
  ItemCharset used = requested;
  std::string_view text;
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (requested == ItemCharset::kUtf8 || (requested == ItemCharset::kAuto && marked)) {
    if (marked) bytes.remove_prefix(kByteOrderMark.size());
    size_t size = 0;
    ConvertUtf8(bytes, false, scratch, &size);
    used = ItemCharset::kUtf8;
    text = std::string_view(*scratch).substr(0, size);
  } else if (requested != ItemCharset::kAuto) {
    text = SingleByteTextInCp437(bytes, requested, scratch);
  } else if (size_t size = 0;
             SkipAscii(bytes, 0) != bytes.size() && ConvertUtf8(bytes, true, scratch, &size)) {
    // Text that is valid UTF-8 throughout and not plain ASCII is UTF-8; one
    // pass converts it and gives up at the first byte that is not.
    used = ItemCharset::kUtf8;
    text = std::string_view(*scratch).substr(0, size);
  } else {
    used = fallback;
    text = SingleByteTextInCp437(bytes, fallback, scratch);
  }
  if (readAs != nullptr) *readAs = used;
  return text;
}
