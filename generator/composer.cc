#include "generator/composer.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "generator/news_item.h"

using namespace frame;

namespace {

// A part of a line: a piece's two variants, or text both variants show.
// Implicit, so that a line is written as the list of its parts.
struct Part {
  Part(const Piece& piece) : ansi(piece.ansi), ascii(piece.ascii) {}
  Part(std::string_view text) : ansi(text), ascii(text) {}
  Part(const std::string& text) : Part(std::string_view(text)) {}
  Part(const char* text) : Part(std::string_view(text)) {}
  std::string_view ansi, ascii;
};

// Sets `out` to the parts joined, each variant in the storage it already
// has: no allocation once the lines have grown.
void AssignJoined(Piece& out, std::initializer_list<Part> parts) {
  size_t ansiSize = 0, asciiSize = 0;
  for (const Part& part : parts) {
    ansiSize += part.ansi.size();
    asciiSize += part.ascii.size();
  }
  out.ansi.clear();
  out.ansi.reserve(ansiSize);
  out.ascii.clear();
  out.ascii.reserve(asciiSize);
  for (const Part& part : parts) {
    out.ansi.append(part.ansi);
    out.ascii.append(part.ascii);
  }
}

// `n` times character `c`, from a line long enough for any frame.
std::string_view RunOf(char c, size_t n) {
  static const std::string kBlanks(kBulletinColumns, ' '),
      kDouble(kBulletinColumns, kDoubleHorizontal);
  return std::string_view(c == ' ' ? kBlanks : kDouble).substr(0, n);
}

// Heading lines 2 to 4 of the Standard layout: the frame's top edge carries
// the headline and the date, each in a box of heading lines 2 and 4.
void StandardHeading(const LayoutPieces& p, const std::string& headline, const std::string& date,
                     Piece* lines) {
  const BoxedHeading& b = p.boxes;
  const size_t gap = p.geometry->titleSpan - headline.size();
  // A box holds its text with a blank either side.
  const std::string_view box = RunOf(kDoubleHorizontal, headline.size() + 2);
  AssignJoined(lines[0], {b.topOpen, box, b.topClose, RunOf(' ', gap), b.dateTop});
  AssignJoined(lines[1], {b.headlineOpen, headline, b.headlineClose, RunOf(kDoubleHorizontal, gap),
                          b.dateOpen, date, b.dateClose});
  AssignJoined(lines[2], {b.bottomOpen, box, b.bottomClose, RunOf(' ', gap), b.dateBottom});
}

// The title line of the Checkered and Teletype layouts: the headline and the
// date between marks, as wide apart as the bulletin's columns allow; the
// row's colour is that of row 0.
void TitleLine(const LayoutPieces& p, const std::string& headline, const std::string& date,
               Piece* line) {
  const Piece& rowLeft = EvenRow(p, 0) ? p.rowLeftEven : p.rowLeft;
  const size_t used = rowLeft.ascii.size() + 2 * p.titleOpen.ascii.size() + headline.size() +
                      date.size() + 2 * p.titleClose.ascii.size() + 1 + p.rowRight.ascii.size();
  const std::string_view pad = RunOf(' ', used < kBulletinColumns ? kBulletinColumns - used : 0);
  AssignJoined(*line, {rowLeft, p.titleOpen, headline, p.titleClose, pad, p.titleOpen, date,
                       p.titleClose, " ", p.rowRight});
}

}  // namespace

BodyRow BodyRowOf(const LayoutPieces& p, const std::vector<std::string>& lines, size_t j) {
  const bool even = EvenRow(p, j);
  const Piece& left = even ? p.rowLeftEven : p.rowLeft;
  const Piece& row = even ? p.emptyRowEven : p.emptyRow;
  const std::string_view text = j == 1 ? std::string_view() : std::string_view(lines[j - 1]);
  // A line longer than the text's columns (never, once validated) is
  // followed by the right part alone.
  const size_t covered = std::min(text.size(), p.geometry->text);
  const std::string_view ansi = row.ansi, ascii = row.ascii;
  return {ansi.substr(0, left.ansi.size()), ascii.substr(0, left.ascii.size()), text,
          ansi.substr(left.ansi.size() + covered), ascii.substr(left.ascii.size() + covered)};
}

void ComposeItem(const LayoutPieces& pieces, int layout, const std::vector<std::string>& lines,
                 const std::string& date, BulletinText* bulletin) {
  // Every line keeps its storage from bulletin to bulletin.
  std::vector<Piece>& head = bulletin->headLines;
  head.resize(4);
  head[0] = pieces.matLine;
  if (layout == 1) {
    StandardHeading(pieces, lines[0], date, &head[1]);
  } else {
    head[1] = pieces.topEdge;
    head[2] = pieces.upperBlankRow;
    TitleLine(pieces, lines[0], date, &head[3]);
  }
  // The writer puts each body row into the files as its parts (BodyRowOf).
  bulletin->bodyLines = &lines;
  std::vector<Piece>& foot = bulletin->footLines;
  foot.resize(4);
  // The row under the last body row goes on with the alternation.
  foot[0] = EvenRow(pieces, lines.size() + 1) ? pieces.bottomBlankRowEven : pieces.bottomBlankRow;
  foot[1] = pieces.bottomEdge;
  foot[2] = pieces.shadowRow;
  foot[3] = pieces.matLine;
}

void ComposeBulletin(CurrentItem& item, const RunLayout& layout, const std::string& date) {
  ComposeItem(layout.pieces, layout.choice.current, item.lines, date, &item.bulletin);
}
