// Terminal bytes to BIOS keys: sequences, control bytes, UTF-8 and timing.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

static void PrintTo(const BiosKey& key, std::ostream* os) {
  *os << "(" << int{key.character} << ", " << int{key.scan} << ")";
}

namespace {

constexpr int64_t kTimeout = KeyDecoder::kEscTimeoutMicros;

constexpr BiosKey Ext(uint8_t scanCode) { return {0, scanCode}; }

const BiosKey kUp = Ext(scan::kUp), kDown = Ext(scan::kDown), kLeft = Ext(scan::kLeft),
              kRight = Ext(scan::kRight), kHome = Ext(scan::kHome), kEnd = Ext(scan::kEnd),
              kIns = Ext(scan::kInsert), kDel = Ext(scan::kDelete), kPgUp = Ext(scan::kPageUp),
              kPgDn = Ext(scan::kPageDown), kEsc = keys::kEsc, kEnter = keys::kEnter,
              kBackspace{8, scan::kBackspace};

constexpr BiosKey F(int n) {
  return Ext(static_cast<uint8_t>(n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11));
}

void FeedAll(KeyDecoder& decoder, std::string_view bytes, int64_t now) {
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), now);
}

std::vector<BiosKey> Drain(KeyDecoder& decoder) {
  std::vector<BiosKey> keys;
  while (auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

struct Case {
  std::string_view bytes;
  std::vector<BiosKey> keys;
};

// Bytes that decode completely as they arrive: nothing may be left waiting.
TEST(KeyDecoderTest, DecodesWithoutWaiting) {
  const Case cases[] = {
      // Printable ASCII with the scan code of its US key.
      {"aAqQzm", {{'a', 30}, {'A', 30}, {'q', 16}, {'Q', 16}, {'z', 44}, {'m', 50}}},
      {"1!90) ", {{'1', 2}, {'!', 2}, {'9', 10}, {'0', 11}, {')', 11}, {' ', 57}}},
      {"-_=+[]{}",
       {{'-', 12}, {'_', 12}, {'=', 13}, {'+', 13}, {'[', 26}, {']', 27}, {'{', 26}, {'}', 27}}},
      {";:'\"`~\\|",
       {{';', 39}, {':', 39}, {'\'', 40}, {'"', 40}, {'`', 41}, {'~', 41}, {'\\', 43}, {'|', 43}}},
      {",./<>?", {{',', 51}, {'.', 52}, {'/', 53}, {'<', 51}, {'>', 52}, {'?', 53}}},
      // Control bytes: Ctrl+letter, Enter from CR and LF, Tab, Backspace from BS and DEL.
      {"\x01\x11\x16\x1a", {{1, 30}, {17, 16}, {22, 47}, {26, 44}}},
      {"\r\n\t\x08\x7f", {kEnter, kEnter, {9, scan::kTab}, kBackspace, kBackspace}},
      // Cursor keys, normal and application mode.
      {"\033[A\033[B\033[C\033[D", {kUp, kDown, kRight, kLeft}},
      {"\033OA\033OB\033OC\033OD", {kUp, kDown, kRight, kLeft}},
      {"\033[H\033[F\033OH\033OF", {kHome, kEnd, kHome, kEnd}},
      // ESC [ n ~, including rxvt's Home and End.
      {"\033[1~\033[2~\033[3~\033[4~", {kHome, kIns, kDel, kEnd}},
      {"\033[5~\033[6~\033[7~\033[8~", {kPgUp, kPgDn, kHome, kEnd}},
      {"\033[11~\033[12~\033[13~\033[14~\033[15~", {F(1), F(2), F(3), F(4), F(5)}},
      {"\033[17~\033[18~\033[19~\033[20~\033[21~", {F(6), F(7), F(8), F(9), F(10)}},
      {"\033[23~\033[24~", {F(11), F(12)}},
      {"\033OP\033OQ\033OR\033OS", {F(1), F(2), F(3), F(4)}},
      {"\033[[A\033[[B\033[[C\033[[D\033[[E", {F(1), F(2), F(3), F(4), F(5)}},
      // Modifiers: Ctrl has BIOS keys of its own, other modifiers give the plain key.
      {"\033[1;5D\033[1;5C\033[1;5F", {Ext(115), Ext(116), Ext(117)}},
      {"\033[1;5H\033[5;5~\033[6;5~\033[4;5~", {Ext(119), Ext(132), Ext(118), Ext(117)}},
      {"\033[1;2A\033[1;3B\033[1;2D\033[1;5A", {kUp, kDown, kLeft, kUp}},
      {"\033[3;2~\033[15;5~\033[1;2P", {kDel, F(5), F(1)}},
      {"\033Od\033Oc\033[8^\033[7^", {Ext(115), Ext(116), Ext(117), Ext(119)}},
      {"\033[5$\033[5@\033[6^\033[24@", {kPgUp, Ext(132), Ext(118), F(12)}},
      {"\033[1;4C\033[1;8C\033[5;4~\033[5;8~\033[1;7S", {kRight, Ext(116), kPgUp, Ext(132), F(4)}},
      {"\033[a\033[b\033[c\033[d\033Oa\033Ob", {kUp, kDown, kRight, kLeft, kUp, kDown}},
      {"\033[Z", {Ext(scan::kTab)}},
      // Well-formed sequences nobody asked for are swallowed up to their final byte.
      {"\033[200~x\033[201~", {{'x', 45}}},
      {"\033[?1;2c\033[<0;10;5M\033OE\033[25~\033[E", {}},
      {"\033[[Zy", {{'y', 21}}},
      {"a\033[Ab", {{'a', 30}, kUp, {'b', 48}}},
      // A sequence broken off by a control byte: the part so far is dropped.
      {"\033[1;\033[A", {kUp}},
      {"\033[\r", {{'[', 26}, kEnter}},  // ESC [ alone is Alt+[
      // Alt+key (ESC and a byte that begins no sequence) gives the key alone.
      {"\033x\033\r\033\x7f", {{'x', 45}, kEnter, kBackspace}},
      // ESC ESC: the first is the Esc key, the second starts anew.
      {"\033\033[A", {kEsc, kUp}},
      {"\033\xc3\xa9", {kEsc, {130, 0}}},
      // UTF-8 to CP437, scan code 0.
      {"\xc3\xa9\xc3\xa4\xe2\x96\x91\xc2\xa3", {{130, 0}, {132, 0}, {176, 0}, {156, 0}}},
      {"\xe2\x98\xba\xe2\x8c\x82\xc2\xa0\xce\xb2", {{1, 0}, {127, 0}, {255, 0}, {225, 0}}},
      // Characters CP437 lacks, and invalid UTF-8, are dropped.
      {"\xe2\x82\xac\xf0\x9f\x98\x80z", {{'z', 44}}},
      {"\xff\x80\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80z", {{'z', 44}}},
      {"\xc3"
       "a\xe2\x96"
       "b",
       {{'a', 30}, {'b', 48}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    FeedAll(decoder, c.bytes, 1000);
    EXPECT_EQ(Drain(decoder), c.keys);
    EXPECT_EQ(decoder.Deadline(), -1);
  }
}

// Bytes that stop short of a sequence: they wait for the timeout, then
// resolve as far as they can.
TEST(KeyDecoderTest, ResolvesPendingBytesAtTheTimeout) {
  const Case cases[] = {
      {"\033", {kEsc}},       {"\033\033", {kEsc, kEsc}}, {"a\033", {{'a', 30}, kEsc}},
      {"\033[", {{'[', 26}}}, {"\033O", {{'O', 24}}},     {"\033[1;5", {}},
      {"\033[[", {}},         {"\xe2\x96", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    FeedAll(decoder, c.bytes, 1000);
    EXPECT_EQ(decoder.Deadline(), 1000 + kTimeout);
    decoder.Tick(1000 + kTimeout - 1);
    EXPECT_EQ(decoder.Deadline(), 1000 + kTimeout);
    decoder.Tick(1000 + kTimeout);
    EXPECT_EQ(Drain(decoder), c.keys);
    EXPECT_EQ(decoder.Deadline(), -1);
  }
}

TEST(KeyDecoderTest, LoneEscWaitsExactlyTheTimeout) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Deadline(), -1);
  decoder.Feed(0x1b, 5000);
  decoder.Tick(5000 + 49999);
  EXPECT_EQ(decoder.Next(), std::nullopt);
  decoder.Tick(5000 + 50000);
  EXPECT_EQ(decoder.Next(), kEsc);
  EXPECT_EQ(decoder.Next(), std::nullopt);

  // A byte arriving late resolves the ESC itself, even without a Tick.
  decoder.Feed(0x1b, 200000);
  decoder.Feed('[', 200000 + kTimeout);
  decoder.Feed('A', 200000 + kTimeout);
  EXPECT_EQ(Drain(decoder), (std::vector<BiosKey>{kEsc, {'[', 26}, {'A', 30}}));

  // One microsecond earlier it is still part of the sequence.
  decoder.Feed(0x1b, 300000);
  decoder.Feed('[', 300000 + kTimeout - 1);
  decoder.Feed('A', 300000 + kTimeout - 1);
  EXPECT_EQ(Drain(decoder), std::vector<BiosKey>{kUp});
}

TEST(KeyDecoderTest, WaitsForASequenceSplitAcrossReads) {
  KeyDecoder decoder;
  const std::string_view bytes = "\033[1;5D";
  int64_t now = 0;
  for (char c : bytes) {
    decoder.Feed(static_cast<uint8_t>(c), now);
    if (c != 'D') {
      EXPECT_EQ(decoder.Next(), std::nullopt);
      EXPECT_EQ(decoder.Deadline(), now + kTimeout);  // counted from the latest byte
      decoder.Tick(now + kTimeout - 1);
    }
    now += kTimeout - 1;
  }
  EXPECT_EQ(Drain(decoder), std::vector<BiosKey>{Ext(scan::kCtrlLeft)});
  EXPECT_EQ(decoder.Deadline(), -1);

  // A UTF-8 character split the same way.
  decoder.Feed(0xe2, now);
  decoder.Tick(now + 30000);
  decoder.Feed(0x96, now + 30000);
  decoder.Feed(0x91, now + 60000);
  EXPECT_EQ(Drain(decoder), (std::vector<BiosKey>{{176, 0}}));
}

TEST(KeyDecoderTest, AddedSequencesJoinAndOverrideTheBuiltInOnes) {
  KeyDecoder decoder;
  decoder.AddSequence("\033[1~", kEnd);     // wins over the built-in Home
  decoder.AddSequence("\033Ow", F(1));      // unknown to the built-in table
  decoder.AddSequence("\033[2~x", F(12));   // longer than a built-in one
  decoder.AddSequence("\x1f", kBackspace);  // a single byte, as terminfo's kbs
  FeedAll(decoder, "\033[1~\033Ow\033[A\033[2~x\033[2~y\x1f", 0);
  EXPECT_EQ(Drain(decoder),
            (std::vector<BiosKey>{kEnd, F(1), kUp, F(12), kIns, {'y', 21}, kBackspace}));

  // The built-in key a longer added sequence extends still comes out on
  // the timeout.
  FeedAll(decoder, "\033[2~", 0);
  EXPECT_EQ(decoder.Next(), std::nullopt);
  decoder.Tick(kTimeout);
  EXPECT_EQ(Drain(decoder), std::vector<BiosKey>{kIns});
}

TEST(KeyForCharacterTest, GivesTheKeyThatTypesTheCharacter) {
  const std::pair<uint8_t, BiosKey> cases[] = {
      {'a', {'a', 30}}, {'Z', {'Z', 44}}, {'5', {'5', 6}},  {'%', {'%', 6}},
      {' ', {' ', 57}}, {1, {1, 30}},     {10, {10, 36}},   {8, kBackspace},
      {9, {9, 15}},     {13, kEnter},     {27, kEsc},       {0, {0, 3}},
      {28, {28, 43}},   {31, {31, 12}},   {127, {127, 14}}, {130, {130, 0}},
  };
  for (const auto& [code, key] : cases) {
    EXPECT_EQ(KeyForCharacter(code), key) << int{code};
  }
}

}  // namespace
