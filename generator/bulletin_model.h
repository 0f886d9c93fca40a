// The bulletin model: what a bulletin shows, before any file format.
//
// A frame piece is a list of runs of code page 437 characters, each run
// starting by setting its colour (the frames set colours where their parts
// meet, now and then repeating the colour before, and the colour file keeps
// every such setting). News text is its own characters with the colour
// changes its markup asks for. Each output format has an encoder
// (encoders.h) that writes pieces, news text and the sysop's codes; pieces
// are encoded once per layout and kept in the piece for each output.
#ifndef ORVO_GENERATOR_BULLETIN_MODEL_H_
#define ORVO_GENERATOR_BULLETIN_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/color_attr.h"

struct ColorRun {
  bool setsColor = true;  // false: the characters go on in the colour before
  ColorAttr color;
  std::string text;
};

struct ModelPiece {
  std::vector<ColorRun> runs;
  // Files without colour drop the blanks at the piece's end but for this
  // many (the plain file's line ends sooner there); -1 keeps them.
  int plainBlanks = -1;
  // The piece in each output's format, by output number.
  std::vector<std::string> encoded;

  const std::string& In(size_t output) const { return encoded[output]; }
  // The colour set last, which the characters after the piece show (kept
  // by Finish, since every body row asks for it).
  ColorAttr lastColor;
  ColorAttr LastColor() const { return lastColor; }
  void Finish() {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      if (run->setsColor) {
        lastColor = run->color;
        return;
      }
    }
  }
};

// A colour change asked for inside a line of news text: from character
// `at` on, the foreground (or background) is `color`.
struct ColorMark {
  uint16_t at = 0;
  bool background = false;
  uint8_t color = 0;
};
using LineMarks = std::vector<ColorMark>;

// Where a board would read a code in a line of news text: the positions of
// the characters that start one.
using LineSigils = std::vector<size_t>;

// A line of news text as a file shows it: its characters, starting in
// `color`, with its colour changes and the characters that must not be
// read as codes (each may be null for none).
struct NewsText {
  std::string_view text;
  ColorAttr color;
  const LineMarks* marks = nullptr;
  const LineSigils* sigils = nullptr;

  bool Plain() const {
    return (marks == nullptr || marks->empty()) && (sigils == nullptr || sigils->empty());
  }
};

// An item's lines (line 1 the headline), with their colour changes and
// code breaks when there are any (else those are empty).
struct ItemText {
  const std::vector<std::string_view>* lines = nullptr;
  const std::vector<LineMarks>* marks = nullptr;
  const std::vector<LineSigils>* sigils = nullptr;

  // Line `i` (from 0) starting in `color`.
  NewsText Line(size_t i, ColorAttr color) const {
    NewsText news{(*lines)[i], color};
    if (marks != nullptr && i < marks->size()) news.marks = &(*marks)[i];
    if (sigils != nullptr && i < sigils->size()) news.sigils = &(*sigils)[i];
    return news;
  }
};

// One part of a composed line: a frame piece, a run of characters in the
// colour before it, a label of the frame's own, or news text.
struct LinePart {
  enum class Kind { kPiece, kChars, kLabel, kNews };
  Kind kind = Kind::kPiece;
  const ModelPiece* piece = nullptr;
  char c = ' ';
  size_t count = 0;
  std::string_view label;
  NewsText news;

  LinePart(const ModelPiece& p) : kind(Kind::kPiece), piece(&p) {}
  static LinePart Chars(char c, size_t count) {
    LinePart part(Kind::kChars);
    part.c = c;
    part.count = count;
    return part;
  }
  static LinePart Label(std::string_view text) {
    LinePart part(Kind::kLabel);
    part.label = text;
    return part;
  }
  static LinePart News(const NewsText& news) {
    LinePart part(Kind::kNews);
    part.news = news;
    return part;
  }

 private:
  explicit LinePart(Kind k) : kind(k) {}
};
using ModelLine = std::vector<LinePart>;

#endif  // ORVO_GENERATOR_BULLETIN_MODEL_H_
