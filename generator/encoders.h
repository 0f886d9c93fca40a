// One encoder per output format: how a file of that format writes the
// bulletin model's pieces, news text and the sysop's own codes.
//
// The colour file sets each run's colour with an ANSI sequence, the plain
// file shows the characters alone; the boards' native formats set colours
// with their own codes, and the UTF-8 colour file is the colour file with
// each character in UTF-8.
#ifndef ORVO_GENERATOR_ENCODERS_H_
#define ORVO_GENERATOR_ENCODERS_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/ansi_colors.h"
#include "generator/board_codes.h"
#include "generator/bulletin_model.h"

enum class OutputFormat {
  kColor,
  kPlain,
  kMsg,
  kPcb,
  kWwiv,
  kWwivHeart,
  kPipe,
  kUtf8Ans,
  // Made from the colour file's bytes (web_files.h).
  kHtml,
  kHtmlFragment,
  kPng,
};

// The formats --also writes: "msg", "pcb", "wwiv", "wwiv-heart", "pipe",
// "utf8ans", "html", "html-fragment", "png".
bool OutputFormatFromName(std::string_view name, OutputFormat* format);
// Those names, in that order.
std::vector<std::string_view> OutputFormatNames();

struct Encoder {
  OutputFormat format = OutputFormat::kColor;
  Board board = Board::kGeneric;       // whose codes news text must not be read as
  const AnsiTables* tables = nullptr;  // the colour file's sequences
  std::string scratch;                 // news text once encoded
  // The sysop's codes in the format, encoded once per run.
  std::string pageBreak, pageStop, clearScreen;
};

// An encoder for `format` with the run's codes.
Encoder MakeEncoder(OutputFormat format, Board board, const AnsiTables& tables,
                    const std::string& pageBreak, const std::string& pageStop);

// Whether the format's lines end within 79 columns (the plain file's do:
// they have no background to show past their text).
bool EndsWithin79(const Encoder& encoder);

// Whether `format` is made from the colour file's bytes (web_files.h).
inline bool IsMadeFromColorFile(OutputFormat format) {
  return format == OutputFormat::kHtml || format == OutputFormat::kHtmlFragment ||
         format == OutputFormat::kPng;
}

inline bool IsUtf8(const Encoder& encoder) { return encoder.format == OutputFormat::kUtf8Ans; }

// Whether the format writes ANSI sequences.
bool WritesSequences(const Encoder& encoder);

// The piece in the encoder's format.
std::string EncodePiece(const Encoder& encoder, const ModelPiece& piece);

// `n` (at most 79) characters `c` (a blank or a double horizontal line) in
// the colour before them.
std::string_view EncodeChars(const Encoder& encoder, char c, size_t n);

// Text of the frame's own in ASCII (the date label) in the colour before it.
inline std::string_view EncodeLabel(const Encoder&, std::string_view text) { return text; }

// A line of news text: its characters, its colour changes (the colour it
// started in is set again after it, so that the frame keeps its colours),
// and the breaks that keep a board from reading codes in it. The result
// lasts until the encoder's next call.
std::string_view EncodeNewsSlowly(Encoder& encoder, const NewsText& news);
inline std::string_view EncodeNews(Encoder& encoder, const NewsText& news) {
  // The usual line: as it is.
  if (news.Plain() && !IsUtf8(encoder)) return news.text;
  return EncodeNewsSlowly(encoder, news);
}

// The sysop's own codes (page stop, page break, a masthead), as they are:
// only their characters change set.
std::string EncodeCode(const Encoder& encoder, std::string_view code);

#endif  // ORVO_GENERATOR_ENCODERS_H_
