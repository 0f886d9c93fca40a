// Items in Windows-1252 and ISO-8859-1, and which character set kAuto picks
// with each fallback.
#include "generator/item_charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Read {
  std::string text;
  ItemCharset readAs;
};

Read ReadItem(const std::string& bytes, ItemCharset requested,
              ItemCharset fallback = ItemCharset::kCp437) {
  std::string scratch = "left over from the item before, longer than the item";
  ItemCharset readAs = ItemCharset::kAuto;
  const std::string text(ItemTextInCp437(bytes, requested, fallback, &scratch, &readAs));
  return {text, readAs};
}

TEST(ItemCharsetTest, SingleByteSetsFollowTheRuleOfUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    ItemCharset charset;
    std::string text;
  };
  const auto k1252 = ItemCharset::kWindows1252, kLatin1 = ItemCharset::kLatin1;
  const Case cases[] = {
      {"1252 quotes, dashes, ellipsis",
       "don\x92t \x93so\x94 \x96 or \x97 \x91"
       "a\x85",
       k1252, "don't \"so\" - or - 'a..."},
      {"1252 letters: upper half, decomposition, table", "\xE9\xFC\xC5 \x9A\x8A \x9C\xD8", k1252,
       "\x82\x81\x8F sS oeO"},
      {"1252 signs longer than their byte", "\x80\x99\xA9", k1252, "EUR(TM)(C)"},
      {"1252 bytes without a character",
       "a\x81\x8D\x8F\x90\x9D"
       "b",
       k1252, "a?????b"},
      {"1252 keeps ASCII and control codes", std::string("a\0\t\x1B[b", 6), k1252,
       std::string("a\0\t\x1B[b", 6)},
      {"latin1 letters and no-break space", "caf\xE9 \xA0\xFC\xD7", kLatin1, "caf\x82 \xFF\x81?"},
      {"latin1 C1 controls are not typography", "don\x92t \x96\x85", kLatin1, "don?t ??"},
      {"a byte-order mark is only bytes", "\xEF\xBB\xBFx", k1252, "\x8B\xAF\xA8x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadItem(c.bytes, c.charset);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.readAs, c.charset);
  }
}

TEST(ItemCharsetTest, AutoFallsBackOnlyForItemsThatAreNotUtf8) {
  const auto kCp437 = ItemCharset::kCp437, k1252 = ItemCharset::kWindows1252,
             kLatin1 = ItemCharset::kLatin1, kUtf8 = ItemCharset::kUtf8;
  struct Case {
    const char* what;
    std::string bytes;
    ItemCharset fallback;
    std::string text;
    ItemCharset readAs;
  };
  const Case cases[] = {
      {"UTF-8 stays UTF-8: cp437", "caf\xC3\xA9", kCp437, "caf\x82", kUtf8},
      {"UTF-8 stays UTF-8: 1252", "caf\xC3\xA9", k1252, "caf\x82", kUtf8},
      {"UTF-8 stays UTF-8: latin1", "caf\xC3\xA9", kLatin1, "caf\x82", kUtf8},
      {"marked UTF-8 with a bad byte", "\xEF\xBB\xBF\x92", k1252, "?", kUtf8},
      {"not UTF-8: cp437 as it is", "don\x92t caf\xE9", kCp437, "don\x92t caf\xE9", kCp437},
      {"not UTF-8: 1252", "don\x92t caf\xE9", k1252, "don't caf\x82", k1252},
      {"not UTF-8: latin1", "don\x92t caf\xE9", kLatin1, "don?t caf\x82", kLatin1},
      {"ASCII is the fallback's", "plain", k1252, "plain", k1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadItem(c.bytes, ItemCharset::kAuto, c.fallback);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.readAs, c.readAs);
  }
}

TEST(ItemCharsetTest, ParsesSetsAndFallbacks) {
  const std::pair<const char*, ItemCharset> sets[] = {
      {"Windows-1252", ItemCharset::kWindows1252},
      {"CP1252", ItemCharset::kWindows1252},
      {"ISO-8859-1", ItemCharset::kLatin1},
      {"iso8859-1", ItemCharset::kLatin1},
      {"CP437", ItemCharset::kCp437},
  };
  for (const auto& [name, set] : sets) {
    SCOPED_TRACE(name);
    ItemCharset charset = ItemCharset::kAuto, fallback = ItemCharset::kAuto;
    EXPECT_TRUE(ParseItemCharset(name, &charset));
    EXPECT_EQ(charset, set);
    EXPECT_TRUE(ParseFallbackCharset(name, &fallback));
    EXPECT_EQ(fallback, set);
  }
  for (const char* bad : {"auto", "utf-8", "windows-1250", "iso-8859-15", ""}) {
    SCOPED_TRACE(bad);
    ItemCharset fallback = ItemCharset::kCp437;
    EXPECT_FALSE(ParseFallbackCharset(bad, &fallback));
    EXPECT_EQ(fallback, ItemCharset::kCp437);
  }
}

// ASCII runs of every length to 100 bytes around sequences of two and three
// bytes, in UTF-8 and in the code page 437 it becomes: the runs are copied
// in blocks of 32, 8 and 1 bytes, and each block's end must fall where the
// run's does; a character seen before goes in by a look-up of its bytes,
// and every other sequence (one that becomes nothing or several
// characters, or is no valid one) must leave that path for the general
// rule.
TEST(ItemCharsetTest, AsciiRunsOfEveryLengthAroundMultibyteSequences) {
  struct Sequence {
    const char* utf8;
    const char* cp437;
    bool valid;
  };
  const Sequence kSequences[] = {
      {"\xC3\xA9", "\x82", true},       // é
      {"\xC3\xBC", "\x81", true},       // ü
      {"\xC2\xA9", "(C)", true},        // ©
      {"\xCC\x81", "", true},           // a combining acute accent on its own
      {"\xE2\x80\x99", "'", true},      // ’
      {"\xE2\x80\x9C", "\"", true},     // “
      {"\xE2\x82\xAC", "EUR", true},    // €
      {"\xCE\xB1", "\xE0", true},       // α
      {"\xF0\x9F\x98\x80", "?", true},  // an emoji
      {"\x80", "?", false},             // a continuation byte on its own
      {"\xC3x", "?x", false},           // a lead byte without its continuation
      {"\xE2\x80x", "??x", false},      // three bytes cut short
      {"\xC0\x80", "??", false},        // an overlong NUL
      {"\xE0\x83\xA9", "???", false},   // é overlong
      {"\xED\xA0\x80", "???", false},   // a surrogate
  };
  uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  // Up to 400 bytes, so that blocks of every fill start everywhere; from
  // a sequence in two bytes to one in thirteen.
  for (int round = 0; round < 3000; ++round) {
    std::string utf8, cp437;
    bool valid = true;
    const uint32_t every = 2 + round % 12;
    while (utf8.size() < static_cast<size_t>(round % 401)) {
      if (next() % every == 0) {
        // Mostly é and ’, so that most runs are the fast path's.
        const Sequence& s =
            kSequences[next() % 3 == 0 ? next() % std::size(kSequences) : 4 * (next() % 2)];
        utf8 += s.utf8;
        cp437 += s.cp437;
        valid = valid && s.valid;
      } else {
        const char c = static_cast<char>('a' + next() % 26);
        utf8 += c;
        cp437 += c;
      }
    }
    SCOPED_TRACE(testing::PrintToString(utf8));
    ASSERT_EQ(ReadItem(utf8, ItemCharset::kUtf8).text, cp437);
    if (valid) {
      ASSERT_EQ(ReadItem(utf8, ItemCharset::kAuto).text, cp437);
    }
  }
}

}  // namespace
