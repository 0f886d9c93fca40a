#include "generator/composer.h"

#include <initializer_list>
#include <string_view>

#include "generator/news_item.h"

using namespace frame;

namespace {

// Heading lines 2 to 4 of the Standard layout: the frame's top edge carries
// the headline and the date, each in a box of heading lines 2 and 4.
void StandardHeading(const ColorSequences& c, const std::string& normal,
                     const std::string& headline, const std::string& date, Piece* lines) {
  const size_t h = headline.size(), g = 40 - h;
  const std::string boxTop = kDoubleDownRight + Run(kDoubleHorizontal, h + 2) + kDoubleDownLeft;
  const std::string dateTop = kDoubleDownRight + Run(kDoubleHorizontal, 18) + kDoubleDownLeft;
  const std::string boxBottom = kDoubleUpRight + Run(kDoubleHorizontal, h + 2) + kDoubleUpLeft;
  const std::string dateBottom = kDoubleUpRight + Run(kDoubleHorizontal, 18) + kDoubleUpLeft;
  const std::string leftCorner = {kDoubleDownRight, kDoubleHorizontal, kDoubleHorizontal,
                                  kDoubleVerticalLeft};
  const std::string rightCorner = {kDoubleVerticalRight, kDoubleHorizontal, kDoubleHorizontal,
                                   kDoubleDownLeft};
  const std::string middle = kDoubleVerticalRight + Run(kDoubleHorizontal, g) + kDoubleVerticalLeft;
  const std::string side(1, kDoubleVertical);
  const std::string title = " " + headline + " ", dated = " " + date + " ";

  lines[0] = {c.matColor + Blanks(7) + c.borderColor + boxTop + c.matColor + Blanks(g) +
                  c.borderColor + dateTop + c.matColor + Blanks(8) + normal,
              Blanks(7) + boxTop + Blanks(g) + dateTop};
  lines[1] = {c.matColor + Blanks(4) + c.borderColor + leftCorner + c.titleColor + title +
                  c.borderColor + middle + c.titleColor + dated + c.borderColor + rightCorner +
                  c.matColor + Blanks(5) + normal,
              Blanks(4) + leftCorner + title + middle + dated + rightCorner};
  lines[2] = {c.matColor + Blanks(4) + c.borderColor + side + c.oddRowColor + Blanks(2) +
                  c.borderColor + boxBottom + c.oddRowColor + Blanks(g) + c.borderColor +
                  dateBottom + c.oddRowColor + Blanks(2) + c.borderColor + side + c.matColor +
                  Blanks(5) + normal,
              Blanks(4) + side + Blanks(2) + boxBottom + Blanks(g) + dateBottom + Blanks(2) + side};
}

// The title line of the Checkered and Teletype layouts: the headline and the
// date between marks, as wide apart as the 79 columns allow.
// The Teletype title row shows the even-row colour.
Piece TitleLine(const LayoutPieces& p, bool teletype, const std::string& headline,
                const std::string& date) {
  const std::string left = p.rowLeft.ascii + p.titleOpen.ascii + headline + p.titleClose.ascii;
  const std::string right =
      p.titleOpen.ascii + date + p.titleClose.ascii + Blanks(1) + p.rowRight.ascii;
  const size_t used = left.size() + right.size();
  const std::string pad = Blanks(used < 79 ? 79 - used : 0);
  const std::string& rowLeft = teletype ? p.rowLeftEven : p.rowLeft.ansi;
  const std::string& close = teletype ? p.titleCloseEven : p.titleClose.ansi;
  return {rowLeft + p.titleOpen.ansi + headline + close + pad + p.titleOpen.ansi + date + close +
              Blanks(1) + p.rowRight.ansi,
          left + pad + right};
}

// Sets `out` to the parts joined, in the storage it already has.
void AssignJoined(std::string& out, std::initializer_list<std::string_view> parts) {
  size_t total = 0;
  for (std::string_view part : parts) total += part.size();
  out.clear();
  out.reserve(total);
  for (std::string_view part : parts) out.append(part);
}

// Body row j (from 1) around `line`, padded to 63 columns in place.
void ComposeBodyRow(const LayoutPieces& p, std::string& line, size_t j, Piece* row) {
  if (line.size() < kColumnWidth) line.resize(kColumnWidth, ' ');
  const bool even = p.alternateRows == 1 && j % 2 == 0;
  AssignJoined(row->ansi, {even ? p.rowLeftEven : p.rowLeft.ansi, line, p.rowRight.ansi});
  AssignJoined(row->ascii, {p.rowLeft.ascii, line, p.rowRight.ascii});
}

}  // namespace

void ComposeItem(const ColorSequences& colors, LayoutPieces& pieces, int layout,
                 std::vector<std::string>& lines, const std::string& date, BulletinText* bulletin) {
  // Every line keeps its storage from bulletin to bulletin: items of many
  // short lines would otherwise cost two allocations a row.
  std::vector<Piece>& head = bulletin->headLines;
  head.resize(4);
  head[0] = pieces.matLine;
  if (layout == 1) {
    StandardHeading(colors, pieces.normalColor, lines[0], date, &head[1]);
  } else {
    head[1] = pieces.topEdge;
    head[2] = pieces.upperBlankRow;
    head[3] = TitleLine(pieces, layout == 3, lines[0], date);
  }
  lines[0].assign(1, ' ');
  bulletin->bodyLines.resize(lines.size());
  for (size_t j = 1; j <= lines.size(); ++j) {
    ComposeBodyRow(pieces, lines[j - 1], j, &bulletin->bodyLines[j - 1]);
  }
  if (pieces.alternateRows == 1) {
    // The row under the last body row goes on with the alternation.
    pieces.bottomBlankRow.ansi =
        lines.size() % 2 == 1 ? pieces.bottomBlankRowEven : pieces.bottomBlankRowOdd;
    pieces.bottomEdge.ansi = pieces.teletypeBottomEdge;
  }
  std::vector<Piece>& foot = bulletin->footLines;
  foot.resize(4);
  foot[0] = pieces.bottomBlankRow;
  foot[1] = pieces.bottomEdge;
  foot[2] = pieces.shadowRow;
  foot[3] = pieces.matLine;
}

int ComposeBulletin(RunState& run) {
  int error = ValidateNewsItem(run.itemLines, &run.itemProblem);
  if (error != 0) return error;
  ComposeItem(run.colors, run.pieces, run.layout.current, run.itemLines,
              run.itemDateText[run.bulletinNumber - 1], &run.bulletin);
  return 0;
}
