#include "generator/composer.h"

#include <algorithm>
#include <array>

#include "generator/news_item.h"

using namespace frame;

namespace {

using Part = LinePart;

// The columns a piece shows.
size_t Columns(const Piece& piece) {
  size_t columns = 0;
  for (const ColorRun& run : piece.runs) columns += run.text.size();
  return columns;
}

void Assign(ModelLine& line, std::initializer_list<Part> parts) { line.assign(parts); }

// Heading lines 2 to 4 of the Standard layout: the frame's top edge carries
// the headline and the date, each in a box of heading lines 2 and 4. The
// headline's length is the lines' shape.
void StandardHeading(const LayoutPieces& p, const NewsText& headline, std::string_view date,
                     ModelLine* lines) {
  const BoxedHeading& b = p.boxes;
  const size_t gap = p.geometry->titleSpan - headline.text.size();
  // A box holds its text with a blank either side.
  const Part box = Part::Chars(kDoubleHorizontal, headline.text.size() + 2);
  const Part blanks = Part::Chars(' ', gap);
  Assign(lines[0], {b.topOpen, box, b.topClose, blanks, b.dateTop});
  Assign(lines[1],
         {b.headlineOpen, Part::News(headline), b.headlineClose,
          Part::Chars(kDoubleHorizontal, gap), b.dateOpen, Part::Label(date), b.dateClose});
  Assign(lines[2], {b.bottomOpen, box, b.bottomClose, blanks, b.dateBottom});
}

// The title line of the Checkered and Teletype layouts: the headline and the
// date between marks, as wide apart as the bulletin's columns allow; the
// row's colour is that of row 0. The padding is the line's shape.
int TitleLine(const LayoutPieces& p, const NewsText& headline, std::string_view date,
              ModelLine* line) {
  const Piece& rowLeft = EvenRow(p, 0) ? p.rowLeftEven : p.rowLeft;
  const size_t used = Columns(rowLeft) + 2 * Columns(p.titleOpen) + headline.text.size() +
                      date.size() + 2 * Columns(p.titleClose) + 1 + Columns(p.rowRight);
  const size_t pad = used < kBulletinColumns ? kBulletinColumns - used : 0;
  Assign(*line, {rowLeft, p.titleOpen, Part::News(headline), p.titleClose, Part::Chars(' ', pad),
                 p.titleOpen, Part::Label(date), p.titleClose, Part::Chars(' ', 1), p.rowRight});
  return static_cast<int>(pad);
}

}  // namespace

BodyRow BodyRowOf(const LayoutPieces& p, const ItemText& item, size_t j) {
  const bool even = EvenRow(p, j);
  BodyRow row;
  row.left = even ? &p.rowLeftEven : &p.rowLeft;
  row.row = even ? &p.emptyRowEven : &p.emptyRow;
  const ColorAttr color = row.left->LastColor();
  row.text = j == 1 ? NewsText{{}, color} : item.Line(j - 1, color);
  // A line longer than the text's columns (never, once validated) is
  // followed by the right part alone.
  row.covered = std::min(row.text.text.size(), p.geometry->text);
  return row;
}

void ComposeItem(const LayoutPieces& pieces, int layout, const ItemText& item,
                 const std::string& date, BulletinText* bulletin) {
  // Every line keeps its storage from bulletin to bulletin.
  std::vector<ModelLine>& head = bulletin->headLines;
  head.resize(4);
  Assign(head[0], {pieces.matLine});
  std::array<int, 4>& shapes = bulletin->headShapes;
  shapes.fill(-1);
  if (layout == 1) {
    const NewsText headline = item.Line(0, pieces.boxes.headlineOpen.LastColor());
    StandardHeading(pieces, headline, date, &head[1]);
    shapes[1] = shapes[2] = shapes[3] = static_cast<int>(headline.text.size());
  } else {
    Assign(head[1], {pieces.topEdge});
    Assign(head[2], {pieces.upperBlankRow});
    shapes[3] = TitleLine(pieces, item.Line(0, pieces.titleOpen.LastColor()), date, &head[3]);
  }
  // The writer puts each body row into the files as its parts (BodyRowOf).
  bulletin->body = item;
  std::vector<ModelLine>& foot = bulletin->footLines;
  foot.resize(4);
  // The row under the last body row goes on with the alternation.
  const size_t rows = item.lines->size();
  Assign(foot[0], {EvenRow(pieces, rows + 1) ? pieces.bottomBlankRowEven : pieces.bottomBlankRow});
  Assign(foot[1], {pieces.bottomEdge});
  Assign(foot[2], {pieces.shadowRow});
  Assign(foot[3], {pieces.matLine});
}

void ComposeBulletin(CurrentItem& item, const RunLayout& layout, const std::string& date) {
  ComposeItem(layout.pieces, layout.choice.current, item.Text(), date, &item.bulletin);
}
