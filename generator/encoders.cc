#include "generator/encoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "generator/layout_pieces.h"
#include "generator/native_colors.h"
#include "pc/cp437.h"

namespace {

// The board's own format of a native encoder.
bool IsNative(const Encoder& e, NativeFormat* native) {
  switch (e.format) {
    case OutputFormat::kMsg:
      *native = NativeFormat::kMsg;
      return true;
    case OutputFormat::kPcb:
      *native = NativeFormat::kPcb;
      return true;
    case OutputFormat::kWwiv:
      *native = NativeFormat::kWwiv;
      return true;
    case OutputFormat::kWwivHeart:
      *native = NativeFormat::kWwivHeart;
      return true;
    case OutputFormat::kPipe:
      *native = NativeFormat::kPipe;
      return true;
    default:
      return false;
  }
}

// The UTF-8 form of code page 437's characters 128-255, with its length.
struct Utf8Glyph {
  char bytes[3];
  uint8_t size;
};
const std::array<Utf8Glyph, 128>& HighGlyphs() {
  static const std::array<Utf8Glyph, 128> glyphs = [] {
    std::array<Utf8Glyph, 128> table{};
    for (size_t code = 0x80; code <= 0xFF; ++code) {
      std::string bytes;
      AppendUtf8(bytes, Cp437Glyph(static_cast<unsigned char>(code)));
      Utf8Glyph& glyph = table[code - 0x80];
      glyph.size = static_cast<uint8_t>(bytes.size());
      bytes.copy(glyph.bytes, bytes.size());
    }
    return table;
  }();
  return glyphs;
}

// Appends the code page 437 characters `text` in the encoder's character set
// (in UTF-8, runs below 128 in one piece).
void AppendChars(const Encoder& e, std::string_view text, std::string* out) {
  if (!IsUtf8(e)) {
    out->append(text);
    return;
  }
  const std::array<Utf8Glyph, 128>& glyphs = HighGlyphs();
  size_t i = 0;
  while (i < text.size()) {
    size_t ascii = i;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out->append(text.substr(i, ascii - i));  // controls stay controls, as in the sysop's codes
    for (i = ascii; i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80; ++i) {
      const Utf8Glyph& glyph = glyphs[static_cast<unsigned char>(text[i]) - 0x80];
      out->append(glyph.bytes, glyph.size);
    }
  }
}

// A colour no cell has: what a file has set before a piece's first run, as
// far as the piece knows.
constexpr ColorAttr kUnknownColor{0xFF, 0xFF};

// Appends what sets `color` where `before` was set.
void AppendColor(const Encoder& e, ColorAttr before, ColorAttr color, std::string* out) {
  NativeFormat native;
  if (WritesSequences(e)) {
    out->append(ColorSequence(*e.tables, color));
  } else if (IsNative(e, &native)) {
    if (before == kUnknownColor) {
      AppendWholeNativeColor(native, color, out);
    } else {
      AppendNativeColor(native, before, color, out);
    }
  }
}

// Drops the blanks at the end of `text` but for `kept`.
void TrimBlanks(std::string* text, int kept) {
  const size_t end = text->find_last_not_of(' ') + 1;  // npos + 1 is 0
  text->resize(std::min(text->size(), end + static_cast<size_t>(kept)));
}

ColorAttr Apply(ColorAttr color, const ColorMark& mark) {
  if (mark.background) {
    color.bg = mark.color;
  } else {
    color.fg = mark.color;
  }
  return color;
}

// Appends sigil `c` so that the board reads no code there: its documented
// escape, else in a file of sequences (where the board's match stops at one)
// the sigil and a sequence repeating the colour, else in a native format
// that has one the sigil and its own code repeating the colour, else a
// look-alike.
void AppendBrokenSigil(const Encoder& e, char c, ColorAttr color, std::string* out) {
  NativeFormat native;
  if (const std::string_view escape = DocumentedEscape(e.board, c); !escape.empty()) {
    out->append(escape);
  } else if (WritesSequences(e) && SequenceEndsCode(e.board, c)) {
    AppendChars(e, std::string_view(&c, 1), out);
    out->append(ColorSequence(*e.tables, color));
  } else if (!IsNative(e, &native) || !AppendSigilBeforeOwnCode(native, c, color, out)) {
    const char lookAlike = LookAlike(c);
    AppendChars(e, std::string_view(&lookAlike, 1), out);
  }
}

std::string ClearScreenCode(const Encoder& e, bool clears) {
  NativeFormat native;
  // The page and the picture show every bulletin, one under the other: a
  // clear screen there would wipe all but the last.
  if (IsMadeFromColorFile(e.format)) return {};
  if (WritesSequences(e)) return e.tables->clearScreenSeq;
  if (clears && IsNative(e, &native)) return std::string(NativeClearScreen(native));
  return {};
}

// The formats --also writes, by name.
std::span<const std::pair<std::string_view, OutputFormat>> FormatNames() {
  static constexpr std::pair<std::string_view, OutputFormat> kNames[] = {
      {"msg", OutputFormat::kMsg},   {"pcb", OutputFormat::kPcb},
      {"wwiv", OutputFormat::kWwiv}, {"wwiv-heart", OutputFormat::kWwivHeart},
      {"pipe", OutputFormat::kPipe}, {"utf8ans", OutputFormat::kUtf8Ans},
      {"html", OutputFormat::kHtml}, {"html-fragment", OutputFormat::kHtmlFragment},
      {"png", OutputFormat::kPng}};
  return kNames;
}

}  // namespace

bool OutputFormatFromName(std::string_view name, OutputFormat* format) {
  for (const auto& [known, value] : FormatNames()) {
    if (name == known) {
      *format = value;
      return true;
    }
  }
  return false;
}

std::vector<std::string_view> OutputFormatNames() {
  std::vector<std::string_view> names;
  names.reserve(FormatNames().size());
  for (const auto& [known, value] : FormatNames()) names.push_back(known);
  return names;
}

bool EndsWithin79(const Encoder& e) { return e.format == OutputFormat::kPlain; }

bool WritesSequences(const Encoder& e) {
  // The page and the picture are made from the colour file's sequences.
  return e.format == OutputFormat::kColor || e.format == OutputFormat::kUtf8Ans ||
         IsMadeFromColorFile(e.format);
}

Encoder MakeEncoder(OutputFormat format, Board board, const AnsiTables& tables,
                    const std::string& pageBreak, const std::string& pageStop) {
  Encoder e;
  e.format = format;
  e.board = board;
  e.tables = &tables;
  e.pageBreak = EncodeCode(e, pageBreak);
  e.pageStop = EncodeCode(e, pageStop);
  e.clearScreen = ClearScreenCode(e, !tables.clearScreenSeq.empty());
  return e;
}

std::string EncodePiece(const Encoder& e, const ModelPiece& piece) {
  std::string out;
  ColorAttr color = kUnknownColor;
  for (const ColorRun& run : piece.runs) {
    if (run.setsColor) {
      AppendColor(e, color, run.color, &out);
      color = run.color;
    }
    AppendChars(e, run.text, &out);
  }
  if (e.format == OutputFormat::kPlain && piece.plainBlanks >= 0) {
    TrimBlanks(&out, piece.plainBlanks);
  }
  return out;
}

std::string_view EncodeChars(const Encoder& e, char c, size_t n) {
  static const std::string kBlanks(kBulletinColumns, ' ');
  static const std::string kDouble(kBulletinColumns, frame::kDoubleHorizontal);
  static const std::string kDoubleUtf8 = [] {
    std::string text;
    for (size_t k = 0; k < kBulletinColumns; ++k) {
      AppendUtf8(text, Cp437Glyph(static_cast<unsigned char>(frame::kDoubleHorizontal)));
    }
    return text;
  }();
  if (c == ' ') return std::string_view(kBlanks).substr(0, n);
  if (IsUtf8(e)) return std::string_view(kDoubleUtf8).substr(0, 3 * n);
  return std::string_view(kDouble).substr(0, n);
}

std::string_view EncodeNewsSlowly(Encoder& e, const NewsText& news) {
  std::string& out = e.scratch;
  out.clear();
  if (news.Plain()) {  // only the character set changes
    AppendChars(e, news.text, &out);
    return out;
  }
  ColorAttr color = news.color;
  const LineMarks* marks = news.marks;
  // A file no board reads (the page, the picture, the preview) needs no breaks.
  const LineSigils* sigils = e.board == Board::kGeneric ? nullptr : news.sigils;
  size_t nextMark = 0, nextSigil = 0;
  for (size_t i = 0; i < news.text.size(); ++i) {
    ColorAttr now = color;
    for (; marks != nullptr && nextMark < marks->size() && (*marks)[nextMark].at <= i; ++nextMark) {
      now = Apply(now, (*marks)[nextMark]);
    }
    if (!(now == color)) AppendColor(e, color, now, &out);
    color = now;
    if (sigils != nullptr && nextSigil < sigils->size() && (*sigils)[nextSigil] == i) {
      ++nextSigil;
      AppendBrokenSigil(e, news.text[i], color, &out);
    } else {
      AppendChars(e, news.text.substr(i, 1), &out);
    }
  }
  // The frame after the text shows its own colour again.
  if (!(color == news.color)) AppendColor(e, color, news.color, &out);
  return out;
}

std::string EncodeCode(const Encoder& e, std::string_view code) {
  std::string out;
  AppendChars(e, code, &out);
  return out;
}
