#include "generator/composer.h"

#include <initializer_list>
#include <string_view>

#include "generator/news_item.h"

using namespace frame;

namespace {

// Sets `out` to the parts joined, in the storage it already has.
void AssignJoined(std::string& out, std::initializer_list<std::string_view> parts) {
  size_t total = 0;
  for (std::string_view part : parts) total += part.size();
  out.clear();
  out.reserve(total);
  for (std::string_view part : parts) out.append(part);
}

// `n` times character `c`, from a line long enough for any frame.
std::string_view RunOf(char c, size_t n) {
  static const std::string kBlanks(80, ' '), kDouble(80, kDoubleHorizontal);
  return std::string_view(c == ' ' ? kBlanks : kDouble).substr(0, n);
}

// Heading lines 2 to 4 of the Standard layout: the frame's top edge carries
// the headline and the date, each in a box of heading lines 2 and 4. Built
// in the lines' own storage: no allocation once they have grown.
void StandardHeading(const ColorSequences& c, const std::string& normal,
                     const std::string& headline, const std::string& date, Piece* lines) {
  const size_t h = headline.size(), g = 40 - h;
  const std::string_view box = RunOf(kDoubleHorizontal, h + 2),
                         dateBox = RunOf(kDoubleHorizontal, 18);
  const std::string_view gap = RunOf(' ', g), across = RunOf(kDoubleHorizontal, g);
  const char downRight[] = {kDoubleDownRight, 0}, downLeft[] = {kDoubleDownLeft, 0};
  const char upRight[] = {kDoubleUpRight, 0}, upLeft[] = {kDoubleUpLeft, 0};
  const char verticalRight[] = {kDoubleVerticalRight, 0}, verticalLeft[] = {kDoubleVerticalLeft, 0};
  const char side[] = {kDoubleVertical, 0};
  const char leftCorner[] = {kDoubleDownRight, kDoubleHorizontal, kDoubleHorizontal,
                             kDoubleVerticalLeft, 0};
  const char rightCorner[] = {kDoubleVerticalRight, kDoubleHorizontal, kDoubleHorizontal,
                              kDoubleDownLeft, 0};

  AssignJoined(lines[0].ansi,
               {c.matColor, RunOf(' ', 7), c.borderColor, downRight, box, downLeft, c.matColor, gap,
                c.borderColor, downRight, dateBox, downLeft, c.matColor, RunOf(' ', 8), normal});
  AssignJoined(lines[0].ascii,
               {RunOf(' ', 7), downRight, box, downLeft, gap, downRight, dateBox, downLeft});
  AssignJoined(
      lines[1].ansi,
      {c.matColor, RunOf(' ', 4), c.borderColor, leftCorner,  c.titleColor, " ",           headline,
       " ",        c.borderColor, verticalRight, across,      verticalLeft, c.titleColor,  " ",
       date,       " ",           c.borderColor, rightCorner, c.matColor,   RunOf(' ', 5), normal});
  AssignJoined(lines[1].ascii, {RunOf(' ', 4), leftCorner, " ", headline, " ", verticalRight,
                                across, verticalLeft, " ", date, " ", rightCorner});
  AssignJoined(
      lines[2].ansi,
      {c.matColor,    RunOf(' ', 4), c.borderColor, side,          c.oddRowColor, RunOf(' ', 2),
       c.borderColor, upRight,       box,           upLeft,        c.oddRowColor, gap,
       c.borderColor, upRight,       dateBox,       upLeft,        c.oddRowColor, RunOf(' ', 2),
       c.borderColor, side,          c.matColor,    RunOf(' ', 5), normal});
  AssignJoined(lines[2].ascii, {RunOf(' ', 4), side, RunOf(' ', 2), upRight, box, upLeft, gap,
                                upRight, dateBox, upLeft, RunOf(' ', 2), side});
}

// The title line of the Checkered and Teletype layouts: the headline and the
// date between marks, as wide apart as the bulletin's columns allow.
// The Teletype title row shows the even-row colour.
void TitleLine(const LayoutPieces& p, bool teletype, const std::string& headline,
               const std::string& date, Piece* line) {
  const size_t used = p.rowLeft.ascii.size() + 2 * p.titleOpen.ascii.size() + headline.size() +
                      date.size() + 2 * p.titleClose.ascii.size() + 1 + p.rowRight.ascii.size();
  const std::string_view pad = RunOf(' ', used < kBulletinColumns ? kBulletinColumns - used : 0);
  const std::string& rowLeft = teletype ? p.rowLeftEven : p.rowLeft.ansi;
  const std::string& close = teletype ? p.titleCloseEven : p.titleClose.ansi;
  AssignJoined(line->ansi, {rowLeft, p.titleOpen.ansi, headline, close, pad, p.titleOpen.ansi, date,
                            close, " ", p.rowRight.ansi});
  AssignJoined(line->ascii, {p.rowLeft.ascii, p.titleOpen.ascii, headline, p.titleClose.ascii, pad,
                             p.titleOpen.ascii, date, p.titleClose.ascii, " ", p.rowRight.ascii});
}

}  // namespace

BodyRowFrame FrameOfBodyRow(const LayoutPieces& p, size_t j) {
  const bool even = p.alternateRows == 1 && j % 2 == 0;
  return {even ? p.rowLeftEven : p.rowLeft.ansi, p.rowRight.ansi, p.rowLeft.ascii,
          p.rowRight.ascii};
}

void ComposeItem(const ColorSequences& colors, const LayoutPieces& pieces, int layout,
                 std::vector<std::string>& lines, const std::string& date, BulletinText* bulletin) {
  // Every line keeps its storage from bulletin to bulletin.
  std::vector<Piece>& head = bulletin->headLines;
  head.resize(4);
  head[0] = pieces.matLine;
  if (layout == 1) {
    StandardHeading(colors, pieces.normalColor, lines[0], date, &head[1]);
  } else {
    head[1] = pieces.topEdge;
    head[2] = pieces.upperBlankRow;
    TitleLine(pieces, layout == 3, lines[0], date, &head[3]);
  }
  // The body rows are the item's lines, padded to 63 columns; the writer
  // puts each into the files between its frame (FrameOfBodyRow).
  lines[0].assign(1, ' ');
  for (std::string& line : lines) {
    if (line.size() < kColumnWidth) line.resize(kColumnWidth, ' ');
  }
  bulletin->bodyLines = &lines;
  std::vector<Piece>& foot = bulletin->footLines;
  foot.resize(4);
  foot[0] = pieces.bottomBlankRow;
  if (pieces.alternateRows == 1) {
    // The row under the last body row goes on with the alternation.
    foot[0].ansi = lines.size() % 2 == 1 ? pieces.bottomBlankRowEven : pieces.bottomBlankRowOdd;
  }
  foot[1] = pieces.bottomEdge;
  foot[2] = pieces.shadowRow;
  foot[3] = pieces.matLine;
}

void ComposeBulletin(CurrentItem& item, RunLayout& layout, const std::string& date) {
  ComposeItem(layout.colors, layout.pieces, layout.choice.current, item.lines, date,
              &item.bulletin);
}
