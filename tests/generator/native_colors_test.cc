// The boards' own colour codes: the bytes written for a change, and, read
// back the way each board reads them, that they end in the colour asked for.
#include "generator/native_colors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct ColorCase {
  NativeFormat format;
  ColorAttr from;
  ColorAttr to;
  std::string_view codes;
};

const ColorCase kColorCases[] = {
    // Ctrl-A (\001 and a letter or digit): only what changed, N where
    // intensity goes off (N also resets the background, which then comes
    // again) or where it is shorter.
    {NativeFormat::kMsg, {7, 0}, {7, 0}, ""},
    {NativeFormat::kMsg, {7, 0}, {14, 0}, "\001H\001Y"},
    {NativeFormat::kMsg, {11, 0}, {9, 0}, "\001B"},
    {NativeFormat::kMsg, {14, 0}, {7, 0}, "\001N"},
    {NativeFormat::kMsg, {14, 1}, {3, 1}, "\001N\001C\0014"},
    {NativeFormat::kMsg, {7, 0}, {7, 4}, "\0011"},
    {NativeFormat::kMsg, {3, 4}, {7, 0}, "\001N"},
    {NativeFormat::kMsg, {15, 0}, {15, 7}, "\0017"},
    // @X: background then foreground, whole; black on black would save.
    {NativeFormat::kPcb, {7, 0}, {15, 1}, "@X1F"},
    {NativeFormat::kPcb, {14, 4}, {6, 4}, "@X46"},
    {NativeFormat::kPcb, {15, 1}, {15, 1}, ""},
    {NativeFormat::kPcb, {7, 0}, {0, 0}, "@X08"},
    {NativeFormat::kPcb, {7, 0}, {0, 7}, "@X70"},
    // Hearts (\003 and a digit): the nearest default colour; a blue
    // background keeps code 4, others are dropped; colours sharing a code
    // change nothing.
    {NativeFormat::kWwivHeart, {7, 0}, {14, 0}, "\0032"},
    {NativeFormat::kWwivHeart, {7, 0}, {14, 1}, "\0034"},
    {NativeFormat::kWwivHeart, {7, 0}, {12, 4}, "\0036"},
    {NativeFormat::kWwivHeart, {14, 0}, {0, 7}, "\0030"},
    {NativeFormat::kWwivHeart, {7, 0}, {8, 0}, ""},
    {NativeFormat::kWwivHeart, {14, 0}, {6, 0}, ""},
    {NativeFormat::kWwivHeart, {3, 0}, {11, 0}, "\0031"},
    // Pipes (Mystic, Renegade and WWIV 5): foreground and background apart,
    // always two digits.
    {NativeFormat::kPipe, {7, 0}, {15, 0}, "|15"},
    {NativeFormat::kPipe, {7, 0}, {7, 4}, "|20"},
    {NativeFormat::kPipe, {7, 0}, {14, 1}, "|14|17"},
    {NativeFormat::kPipe, {15, 1}, {3, 1}, "|03"},
    {NativeFormat::kPipe, {14, 1}, {14, 1}, ""},
    {NativeFormat::kWwiv, {7, 0}, {0, 0}, "|00"},
    {NativeFormat::kWwiv, {15, 1}, {8, 7}, "|08|23"},
    {NativeFormat::kWwiv, {9, 1}, {9, 0}, "|16"},
};

// Control bytes as ^A, ^C and so on, so that a failure shows them.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 32) {
      out += '^';
      out += static_cast<char>('@' + c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

TEST(NativeColorTest, CodesForAChange) {
  for (const ColorCase& c : kColorCases) {
    std::string out = "text";
    AppendNativeColor(c.format, c.from, c.to, &out);
    EXPECT_EQ(Printable(out), "text" + Printable(c.codes))
        << "format " << static_cast<int>(c.format) << ", " << int{c.from.fg} << "/"
        << int{c.from.bg} << " to " << int{c.to.fg} << "/" << int{c.to.bg};
  }
}

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The colour a board shows after `codes`, starting from `shown`; the board's
// rules as its sources have them. False when a code is not one of the format.
bool ReadCodes(NativeFormat format, std::string_view codes, ColorAttr* shown) {
  constexpr std::string_view kCtrlALetters = "KBGCRMYW";  // PC order
  constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  size_t at = 0;
  while (at < codes.size()) {
    if (format == NativeFormat::kMsg) {
      if (codes[at] != '\x01' || at + 1 >= codes.size()) return false;
      const char code = codes[at + 1];
      if (code == 'N') {
        *shown = {7, 0};
      } else if (code == 'H') {
        shown->fg |= 8;
      } else if (code >= '0' && code <= '7') {
        shown->bg = static_cast<uint8_t>(kPcOfAnsi[code - '0']);
      } else if (kCtrlALetters.find(code) != std::string_view::npos) {
        shown->fg = static_cast<uint8_t>((shown->fg & 8) | kCtrlALetters.find(code));
      } else {
        return false;
      }
      at += 2;
    } else if (format == NativeFormat::kPcb) {
      if (codes.substr(at, 2) != "@X" || at + 4 > codes.size()) return false;
      *shown = {static_cast<uint8_t>(HexValue(codes[at + 3])),
                static_cast<uint8_t>(HexValue(codes[at + 2]))};
      at += 4;
    } else if (format == NativeFormat::kPipe || format == NativeFormat::kWwiv) {
      if (codes[at] != '|' || at + 3 > codes.size()) return false;
      const int number = (codes[at + 1] - '0') * 10 + (codes[at + 2] - '0');
      if (number < 16) {
        shown->fg = static_cast<uint8_t>(number);
      } else if (number < 24) {
        shown->bg = static_cast<uint8_t>(number - 16);
      } else {
        return false;
      }
      at += 3;
    } else {
      return false;
    }
  }
  return true;
}

TEST(NativeColorTest, EveryChangeEndsInTheColourAskedFor) {
  for (NativeFormat format :
       {NativeFormat::kMsg, NativeFormat::kPcb, NativeFormat::kPipe, NativeFormat::kWwiv}) {
    for (int from = 0; from < 128; ++from) {
      for (int to = 0; to < 128; ++to) {
        const ColorAttr fromColor{static_cast<uint8_t>(from & 15), static_cast<uint8_t>(from >> 4)};
        const ColorAttr toColor{static_cast<uint8_t>(to & 15), static_cast<uint8_t>(to >> 4)};
        std::string codes;
        AppendNativeColor(format, fromColor, toColor, &codes);
        ColorAttr shown = fromColor;
        ASSERT_TRUE(ReadCodes(format, codes, &shown)) << Printable(codes);
        // Black on black is written as dark grey on black (see the table).
        const bool darkGreyForBlack = format == NativeFormat::kPcb && to == 0 && from != 0;
        const ColorAttr expected = darkGreyForBlack ? ColorAttr{8, 0} : toColor;
        ASSERT_EQ(shown, expected) << "format " << static_cast<int>(format) << ", " << from
                                   << " to " << to << ": " << Printable(codes);
      }
    }
  }
}

TEST(NativeColorTest, WwivSigilsStandBeforeACodeRepeatingTheColour) {
  struct Case {
    NativeFormat format;
    char sigil;
    ColorAttr color;
    bool written;
    std::string_view bytes;
  };
  const Case cases[] = {
      // '|' and a second '|': WWIV shows the first; the code after it sets
      // what is set already.
      {NativeFormat::kWwiv, '|', {14, 1}, true, "||14"},
      {NativeFormat::kWwiv, '|', {0, 7}, true, "||00"},
      {NativeFormat::kWwivHeart, '|', {14, 0}, true, "|\0032"},
      {NativeFormat::kWwivHeart, '|', {3, 1}, true, "|\0034"},
      // Other formats and sigils have no such code.
      {NativeFormat::kWwiv, '@', {7, 0}, false, ""},
      {NativeFormat::kPipe, '|', {7, 0}, false, ""},
      {NativeFormat::kMsg, '|', {7, 0}, false, ""},
  };
  for (const Case& c : cases) {
    std::string out = "text";
    EXPECT_EQ(AppendSigilBeforeOwnCode(c.format, c.sigil, c.color, &out), c.written);
    EXPECT_EQ(Printable(out), "text" + Printable(c.bytes))
        << "format " << static_cast<int>(c.format) << ", " << c.sigil;
  }
}

}  // namespace
