#include "generator/layout_pieces.h"

#include <initializer_list>

#include "generator/ansi_colors.h"

using namespace frame;

namespace {

// The colour sequences under the short names the frame tables use.
struct Ink {
  const std::string& mat;
  const std::string& border;
  const std::string& odd;
  const std::string& even;
  const std::string& title;
  std::string normal;
};

Ink InkOf(const AnsiTables& tables, const ColorSequences& colors) {
  return {colors.matColor,    colors.borderColor,
          colors.oddRowColor, colors.evenRowColor,
          colors.titleColor,  tables.foregroundSeq[7] + tables.backgroundSeq[0]};
}

std::string Pairs(size_t n) {
  std::string pairs;
  for (size_t i = 0; i < n; ++i) pairs += {kUpperHalf, kLowerHalf};
  return pairs;
}

std::string Chars(std::initializer_list<char> chars) { return std::string(chars); }

// The marks around the headline and the date (Checkered and Teletype).
void SetTitleMarks(LayoutPieces& p, const Ink& ink) {
  p.titleOpen = {ink.title + Chars({kSquare, kLeftHalf}) + Blanks(1),
                 Chars({kSquare, kLeftHalf}) + Blanks(1)};
  p.titleClose = {Blanks(1) + Chars({kRightHalf, kSquare}) + ink.odd,
                  Blanks(1) + Chars({kRightHalf, kSquare})};
}

Piece MatLine(const Ink& ink) {
  return {ink.mat + Blanks(kBulletinColumns) + ink.normal, Blanks(1)};
}

}  // namespace

void BuildStandardPieces(LayoutPieces& p, const AnsiTables& tables, const ColorSequences& colors) {
  p = LayoutPieces{};
  const Ink ink = InkOf(tables, colors);
  const std::string shade = Run(kShade, 2);
  const std::string side(1, kDoubleVertical);
  const std::string edge = kDoubleUpRight + Run(kDoubleHorizontal, 68) + kDoubleUpLeft;
  p.alternateRows = 0;
  p.normalColor = ink.normal;
  p.matLine = MatLine(ink);
  p.rowLeft = {ink.mat + Blanks(4) + ink.border + side + ink.odd + Blanks(3),
               Blanks(4) + side + Blanks(3)};
  p.rowRight = {Blanks(2) + ink.border + side + ink.mat + shade + Blanks(3) + ink.normal,
                Blanks(2) + side + shade + Blanks(3)};
  p.bottomBlankRow = {ink.mat + Blanks(4) + ink.border + side + ink.odd + Blanks(68) + ink.border +
                          side + ink.mat + shade + Blanks(3) + ink.normal,
                      Blanks(4) + side + Blanks(68) + side + shade + Blanks(3)};
  p.bottomEdge = {
      ink.mat + Blanks(4) + ink.border + edge + ink.mat + shade + Blanks(3) + ink.normal,
      Blanks(4) + edge + shade + Blanks(3)};
  p.shadowRow = {ink.mat + Blanks(7) + Run(kShade, 69) + Blanks(3) + ink.normal,
                 Blanks(7) + Run(kShade, 69)};
}

void BuildCheckeredPieces(LayoutPieces& p, const AnsiTables& tables, const ColorSequences& colors) {
  p = LayoutPieces{};
  const Ink ink = InkOf(tables, colors);
  const std::string shade = Run(kShade, 2);
  const std::string side = Pairs(1);
  p.alternateRows = 0;
  p.normalColor = ink.normal;
  p.matLine = MatLine(ink);
  p.topEdge = {ink.mat + Blanks(3) + ink.border + Pairs(36) + ink.mat + Blanks(4) + ink.normal,
               Blanks(3) + Pairs(36) + Blanks(4)};
  p.upperBlankRow = {ink.mat + Blanks(3) + ink.border + side + ink.odd + Blanks(68) + ink.border +
                         side + ink.mat + shade + Blanks(2) + ink.normal,
                     Blanks(3) + side + Blanks(68) + side + shade + Blanks(2)};
  p.rowLeft = {ink.mat + Blanks(3) + ink.border + side + ink.odd + Blanks(3),
               Blanks(3) + side + Blanks(3)};
  p.rowRight = {Blanks(2) + ink.border + side + ink.mat + shade + Blanks(2) + ink.normal,
                Blanks(2) + side + shade + Blanks(2)};
  SetTitleMarks(p, ink);
  p.bottomBlankRow = p.upperBlankRow;
  p.bottomEdge = {
      ink.mat + Blanks(3) + ink.border + Pairs(36) + ink.mat + shade + Blanks(2) + ink.normal,
      Blanks(3) + Pairs(36) + shade + Blanks(2)};
  p.shadowRow = {ink.mat + Blanks(5) + Run(kShade, 72) + Blanks(2) + ink.normal,
                 Blanks(5) + Run(kShade, 72) + Blanks(3)};
}

void BuildTeletypePieces(LayoutPieces& p, const AnsiTables& tables, const ColorSequences& colors) {
  p = LayoutPieces{};
  const Ink ink = InkOf(tables, colors);
  const std::string shade = Run(kShade, 2);
  const std::string side = Chars({kLightVertical, 'o', kLightVertical});
  const std::string top = Chars({kLightDownRight, kLightHorizontal, kLightDownHorizontal}) +
                          Run(kLightHorizontal, 67) +
                          Chars({kLightDownHorizontal, kLightHorizontal, kLightDownLeft});
  const std::string bottom = Chars({kLightUpRight, kLightHorizontal, kLightUpHorizontal}) +
                             Run(kLightHorizontal, 67) +
                             Chars({kLightUpHorizontal, kLightHorizontal, kLightUpLeft});
  auto blankRowIn = [&](const std::string& rowInk) {
    // The mat sequence stands twice in these rows.
    return ink.mat + Blanks(2) + ink.border + side + rowInk + Blanks(67) + ink.border + side +
           ink.mat + ink.mat + shade + Blanks(2) + ink.normal;
  };
  p.alternateRows = 1;
  p.normalColor = ink.normal;
  p.matLine = MatLine(ink);
  p.topEdge = {ink.mat + Blanks(2) + ink.border + top + ink.mat + Blanks(4) + ink.normal,
               Blanks(2) + top + Blanks(3)};
  p.upperBlankRow = {ink.mat + Blanks(2) + ink.border + side + ink.odd + Blanks(67) + ink.border +
                         side + ink.mat + Blanks(4) + ink.normal,
                     Blanks(2) + side + Blanks(67) + side};
  p.rowLeft = {ink.mat + Blanks(2) + ink.border + side + ink.odd + Blanks(2),
               Blanks(2) + side + Blanks(2)};
  p.rowLeftEven = ink.mat + Blanks(2) + ink.border + side + ink.even + Blanks(2);
  p.rowRight = {Blanks(2) + ink.border + side + ink.mat + shade + Blanks(2) + ink.normal,
                Blanks(2) + side + shade + Blanks(2)};
  SetTitleMarks(p, ink);
  p.titleCloseEven = Blanks(1) + Chars({kRightHalf, kSquare}) + ink.even;
  p.bottomBlankRowOdd = blankRowIn(ink.odd);
  p.bottomBlankRowEven = blankRowIn(ink.even);
  p.bottomBlankRow.ascii = Blanks(2) + side + Blanks(67) + side + shade + Blanks(2);
  p.bottomEdge = {
      ink.mat + Blanks(2) + ink.border + bottom + ink.mat + shade + Blanks(2) + ink.normal,
      Blanks(2) + bottom + shade + Blanks(2)};
  p.shadowRow = {ink.mat + Blanks(4) + Run(kShade, 73) + Blanks(2) + ink.normal,
                 Blanks(4) + Run(kShade, 73) + Blanks(2)};
}
