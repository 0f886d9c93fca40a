#include "generator/layout_pieces.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "generator/news_item.h"

using namespace frame;

namespace {

// Every column count of the three frames (LayoutGeometry says where each
// stands).
constexpr LayoutGeometry kStandardGeometry{.text = kColumnWidth,
                                           .margin = 4,
                                           .side = 1,
                                           .before = 3,
                                           .after = 2,
                                           .shade = 2,
                                           .shadowOffset = 3,
                                           .boxCorner = 2,
                                           .dateBox = 18,  // the date label and a blank each side
                                           .titleSpan = 40};
constexpr LayoutGeometry kCheckeredGeometry{.text = kColumnWidth,
                                            .margin = 3,
                                            .side = 2,  // a pair of half blocks
                                            .before = 3,
                                            .after = 2,
                                            .shade = 2,
                                            .shadowOffset = 2};
constexpr LayoutGeometry kTeletypeGeometry{.text = kColumnWidth,
                                           .margin = 2,
                                           .side = 3,
                                           .before = 2,
                                           .after = 2,
                                           .shade = 2,
                                           .shadowOffset = 2};

// Each layout's frame and shade fit in the bulletin's columns.
constexpr bool Fits(const LayoutGeometry& g) {
  return g.margin + g.FrameWidth() + g.shade <= g.columns && g.shadowOffset <= g.FrameWidth();
}
static_assert(Fits(kStandardGeometry) && Fits(kCheckeredGeometry) && Fits(kTeletypeGeometry));

// The Standard heading's line 3 fills the frame's inside: a corner run, the
// headline's box (its side, a blank, the headline, a blank, its side), the
// gap, the date's box (side, the date's box, side) and a corner run.
static_assert(kStandardGeometry.Inside() == 2 * kStandardGeometry.boxCorner + 4 + 2 +
                                                kStandardGeometry.titleSpan +
                                                kStandardGeometry.dateBox);

// A colour setting inside a piece's text while it is built: a zero byte
// (never a frame character) and the colour, split into runs by FromColor.
constexpr char kColorMark = '\0';

std::string Mark(ColorAttr color) {
  return {kColorMark, static_cast<char>(color.fg | color.bg << 4)};
}

// The frame's colours under the short names the frame tables use.
struct Ink {
  std::string mat, border, odd, even, title, normal;
};

Ink InkOf(const FrameColors& colors) {
  return {Mark(colors.mat),     Mark(colors.border), Mark(colors.oddRow),
          Mark(colors.evenRow), Mark(colors.title),  Mark(ColorAttr{7, 0})};
}

// A piece written in colour: its runs, split at each colour setting.
Piece FromColor(std::string_view marked) {
  Piece piece;
  size_t mark = marked.find(kColorMark);
  if (mark != 0) piece.runs.push_back({false, {}, std::string(marked.substr(0, mark))});
  while (mark != std::string_view::npos) {
    const auto code = static_cast<unsigned char>(marked[mark + 1]);
    const size_t next = marked.find(kColorMark, mark + 2);
    const ColorAttr color{static_cast<uint8_t>(code & 15), static_cast<uint8_t>(code >> 4)};
    piece.runs.push_back({true, color, std::string(marked.substr(mark + 2, next - mark - 2))});
    mark = next;
  }
  piece.Finish();
  return piece;
}

// A piece whose line ends sooner in the plain file: there its trailing
// blanks are dropped but for `keptBlanks`.
Piece FromColorTrimmed(std::string_view marked, int keptBlanks = 0) {
  Piece piece = FromColor(marked);
  piece.plainBlanks = keptBlanks;
  return piece;
}

std::string Pairs(size_t n) {
  std::string pairs;
  for (size_t i = 0; i < n; ++i) pairs += {kUpperHalf, kLowerHalf};
  return pairs;
}

std::string Chars(std::initializer_list<char> chars) { return std::string(chars); }

// The mat left of the frame, then `frameText` (starting with the frame's
// left side) in the border colour.
std::string LeftOfFrame(const LayoutGeometry& g, const Ink& ink, std::string_view frameText) {
  return ink.mat + Blanks(g.margin) + ink.border + std::string(frameText);
}

// The mat right of the frame: the shade (blanks where `shaded` is false)
// and blanks up to the bulletin's columns, then the normal colour.
std::string RightOfFrame(const LayoutGeometry& g, const Ink& ink, bool shaded) {
  return ink.mat + (shaded ? Run(kShade, g.shade) : Blanks(g.shade)) + Blanks(g.RightMat()) +
         ink.normal;
}

std::string RowLeft(const LayoutGeometry& g, const Ink& ink, const std::string& side,
                    const std::string& rowInk) {
  return LeftOfFrame(g, ink, side) + rowInk + Blanks(g.before);
}

std::string RowRight(const LayoutGeometry& g, const Ink& ink, const std::string& side) {
  return Blanks(g.after) + ink.border + side + RightOfFrame(g, ink, true);
}

// A row of the frame with no text in it.
std::string BlankRow(const LayoutGeometry& g, const Ink& ink, const std::string& side,
                     bool shaded) {
  return LeftOfFrame(g, ink, side) + ink.odd + Blanks(g.Inside()) + ink.border + side +
         RightOfFrame(g, ink, shaded);
}

// The top or bottom edge, `edge` being the frame's whole width.
std::string Edge(const LayoutGeometry& g, const Ink& ink, const std::string& edge, bool shaded) {
  return LeftOfFrame(g, ink, edge) + RightOfFrame(g, ink, shaded);
}

std::string ShadowRow(const LayoutGeometry& g, const Ink& ink) {
  return ink.mat + Blanks(g.ShadowStart()) + Run(kShade, g.ShadowWidth()) + Blanks(g.RightMat()) +
         ink.normal;
}

// What every layout starts with: its geometry, the mat line and the credit
// line.
void StartPieces(LayoutPieces& p, const LayoutGeometry& g, const Ink& ink) {
  p = LayoutPieces{};
  p.geometry = &g;
  // The plain file's mat line is a single blank.
  p.matLine = FromColorTrimmed(ink.mat + Blanks(g.columns) + ink.normal, 1);
  p.creditLine = FromColor(ink.normal + Blanks(21) + kBullet + " " + kSquare +
                           " ORVO 2.0 News Bulletin Generator " + kSquare + " " + kBullet);
}

// The body rows' frame and the bottom edge `edge` under them.
void SetRowPieces(LayoutPieces& p, const LayoutGeometry& g, const Ink& ink, const std::string& side,
                  const std::string& edge) {
  p.rowLeft = FromColor(RowLeft(g, ink, side, ink.odd));
  p.rowRight = FromColor(RowRight(g, ink, side));
  p.emptyRow = FromColor(RowLeft(g, ink, side, ink.odd) + Blanks(g.text) + RowRight(g, ink, side));
  p.bottomEdge = FromColor(Edge(g, ink, edge, true));
}

// The marks around the headline and the date (Checkered and Teletype), the
// closing one going back to the title row's colour `rowInk`.
void SetTitleMarks(LayoutPieces& p, const Ink& ink, const std::string& rowInk) {
  p.titleOpen = FromColor(ink.title + Chars({kSquare, kLeftHalf}) + Blanks(1));
  p.titleClose = FromColor(Blanks(1) + Chars({kRightHalf, kSquare}) + rowInk);
}

// The boxes of the Standard heading. The plain file's heading lines end
// with their frame: the mat after it is dropped there.
BoxedHeading StandardBoxes(const LayoutGeometry& g, const Ink& ink) {
  const std::string corner = Run(kDoubleHorizontal, g.boxCorner);
  const std::string dateRun = Run(kDoubleHorizontal, g.dateBox);
  const std::string side(1, kDoubleVertical);
  BoxedHeading b;
  b.topOpen =
      FromColor(ink.mat + Blanks(g.margin + g.side + g.boxCorner) + ink.border + kDoubleDownRight);
  b.topClose = FromColor(kDoubleDownLeft + ink.mat);
  b.dateTop = FromColorTrimmed(ink.border + kDoubleDownRight + dateRun + kDoubleDownLeft + ink.mat +
                               Blanks(g.boxCorner + g.side + g.shade + g.RightMat()) + ink.normal);
  b.headlineOpen = FromColor(LeftOfFrame(g, ink, kDoubleDownRight + corner + kDoubleVerticalLeft) +
                             ink.title + " ");
  b.headlineClose = FromColor(" " + ink.border + kDoubleVerticalRight);
  b.dateOpen = FromColor(kDoubleVerticalLeft + ink.title + " ");
  b.dateClose = FromColorTrimmed(" " + ink.border + kDoubleVerticalRight + corner +
                                 kDoubleDownLeft + RightOfFrame(g, ink, false));
  b.bottomOpen = FromColor(LeftOfFrame(g, ink, side) + ink.odd + Blanks(g.boxCorner) + ink.border +
                           kDoubleUpRight);
  b.bottomClose = FromColor(kDoubleUpLeft + ink.odd);
  b.dateBottom =
      FromColorTrimmed(ink.border + kDoubleUpRight + dateRun + kDoubleUpLeft + ink.odd +
                       Blanks(g.boxCorner) + ink.border + side + RightOfFrame(g, ink, false));
  return b;
}

}  // namespace

void BuildStandardPieces(LayoutPieces& p, const FrameColors& colors) {
  const LayoutGeometry& g = kStandardGeometry;
  const Ink ink = InkOf(colors);
  const std::string side = Run(kDoubleVertical, g.side);
  const std::string edge = kDoubleUpRight + Run(kDoubleHorizontal, g.Inside()) + kDoubleUpLeft;
  StartPieces(p, g, ink);
  p.boxes = StandardBoxes(g, ink);
  SetRowPieces(p, g, ink, side, edge);
  p.bottomBlankRow = FromColor(BlankRow(g, ink, side, true));
  // The plain file's shadow row ends with the shade.
  p.shadowRow = FromColorTrimmed(ShadowRow(g, ink));
}

void BuildCheckeredPieces(LayoutPieces& p, const FrameColors& colors) {
  const LayoutGeometry& g = kCheckeredGeometry;
  const Ink ink = InkOf(colors);
  const std::string side = Pairs(g.side / 2);
  const std::string edge = Pairs(g.FrameWidth() / 2);
  StartPieces(p, g, ink);
  p.topEdge = FromColor(Edge(g, ink, edge, false));
  p.upperBlankRow = FromColor(BlankRow(g, ink, side, true));
  SetTitleMarks(p, ink, ink.odd);
  SetRowPieces(p, g, ink, side, edge);
  p.bottomBlankRow = p.upperBlankRow;
  p.shadowRow = FromColor(ShadowRow(g, ink));
}

void BuildTeletypePieces(LayoutPieces& p, const FrameColors& colors) {
  const LayoutGeometry& g = kTeletypeGeometry;
  const Ink ink = InkOf(colors);
  const std::string side = Chars({kLightVertical, 'o', kLightVertical});
  const std::string top = Chars({kLightDownRight, kLightHorizontal, kLightDownHorizontal}) +
                          Run(kLightHorizontal, g.Inside()) +
                          Chars({kLightDownHorizontal, kLightHorizontal, kLightDownLeft});
  const std::string bottom = Chars({kLightUpRight, kLightHorizontal, kLightUpHorizontal}) +
                             Run(kLightHorizontal, g.Inside()) +
                             Chars({kLightUpHorizontal, kLightHorizontal, kLightUpLeft});
  // The rows under the body rows go on with their colours; the mat sequence
  // stands twice in them.
  auto blankRowIn = [&](const std::string& rowInk) {
    return FromColor(LeftOfFrame(g, ink, side) + rowInk + Blanks(g.Inside()) + ink.border + side +
                     ink.mat + RightOfFrame(g, ink, true));
  };
  StartPieces(p, g, ink);
  p.alternateRows = true;
  // The plain file's top edge keeps 3 of the blanks after it, its upper
  // blank row none.
  p.topEdge = FromColorTrimmed(Edge(g, ink, top, false), 3);
  p.upperBlankRow = FromColorTrimmed(BlankRow(g, ink, side, false));
  // The title row is row 0: the even-row colour.
  SetTitleMarks(p, ink, ink.even);
  SetRowPieces(p, g, ink, side, bottom);
  p.rowLeftEven = FromColor(RowLeft(g, ink, side, ink.even));
  p.emptyRowEven =
      FromColor(RowLeft(g, ink, side, ink.even) + Blanks(g.text) + RowRight(g, ink, side));
  p.bottomBlankRow = blankRowIn(ink.odd);
  p.bottomBlankRowEven = blankRowIn(ink.even);
  p.shadowRow = FromColor(ShadowRow(g, ink));
}

void ForEachPiece(LayoutPieces& p, const std::function<void(Piece&)>& visit) {
  BoxedHeading& b = p.boxes;
  for (Piece* piece : {&p.matLine,
                       &p.creditLine,
                       &b.topOpen,
                       &b.topClose,
                       &b.dateTop,
                       &b.headlineOpen,
                       &b.headlineClose,
                       &b.dateOpen,
                       &b.dateClose,
                       &b.bottomOpen,
                       &b.bottomClose,
                       &b.dateBottom,
                       &p.topEdge,
                       &p.upperBlankRow,
                       &p.titleOpen,
                       &p.titleClose,
                       &p.rowLeft,
                       &p.rowLeftEven,
                       &p.rowRight,
                       &p.emptyRow,
                       &p.emptyRowEven,
                       &p.bottomBlankRow,
                       &p.bottomBlankRowEven,
                       &p.bottomEdge,
                       &p.shadowRow}) {
    visit(*piece);
  }
}
