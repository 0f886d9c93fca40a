// The frame pieces of the three layouts, built once per layout selection as
// runs of characters and colours (bulletin_model.h). Each piece is written
// once, in colour; files without colour show its characters, except where
// the plain file's line ends sooner (those pieces say so where they are
// built). Every line shows 79 columns in colour.
#ifndef ORVO_GENERATOR_LAYOUT_PIECES_H_
#define ORVO_GENERATOR_LAYOUT_PIECES_H_

#include <cstddef>
#include <functional>
#include <string>

#include "generator/bulletin_model.h"
#include "generator/color_attr.h"
#include "generator/line_templates.h"

// The columns every bulletin line shows, so that terminals that wrap at
// column 80 add no empty line.
inline constexpr size_t kBulletinColumns = 79;

// Where a layout's pieces stand, in columns. A body row is the mat
// (`margin` wide), the frame's left side, `before` blanks, the text,
// `after` blanks, the right side, the shade and the mat up to the
// bulletin's columns; the edges and blank rows span the same frame. The
// shadow row runs under the frame from `shadowOffset` columns right of its
// left edge to the end of the shade.
struct LayoutGeometry {
  size_t columns = kBulletinColumns;
  size_t text = 0;  // a body row's text: an item line's most columns
  size_t margin = 0;
  size_t side = 0;  // each side of the frame
  size_t before = 0;
  size_t after = 0;
  size_t shade = 0;
  size_t shadowOffset = 0;
  // Standard only: the headline's and the date's boxes over the top edge,
  // each `boxCorner` columns in from a corner of the frame; the date's box
  // is `dateBox` wide inside, and the headline with the gap after it takes
  // `titleSpan` columns.
  size_t boxCorner = 0;
  size_t dateBox = 0;
  size_t titleSpan = 0;

  constexpr size_t Inside() const { return before + text + after; }
  constexpr size_t FrameWidth() const { return 2 * side + Inside(); }
  constexpr size_t RightMat() const { return columns - margin - FrameWidth() - shade; }
  constexpr size_t ShadowStart() const { return margin + shadowOffset; }
  constexpr size_t ShadowWidth() const { return FrameWidth() + shade - shadowOffset; }
};

using Piece = ModelPiece;

// The frame's colours, from the settings.
struct FrameColors {
  ColorAttr oddRow, evenRow, title, border, mat;
};

// The Standard heading: the headline's and the date's boxes on heading
// lines 2 to 4, each line its pieces with the runs between them that the
// headline's length sets.
struct BoxedHeading {
  Piece topOpen, topClose, dateTop;                        // line 2
  Piece headlineOpen, headlineClose, dateOpen, dateClose;  // line 3
  Piece bottomOpen, bottomClose, dateBottom;               // line 4
};

// The pieces of one layout: each build starts them afresh, and the composer
// and the writer only read them.
struct LayoutPieces {
  const LayoutGeometry* geometry = nullptr;
  // Teletype: even rows (counted from the first body row, so the title row
  // is row 0) show the even-row colour.
  bool alternateRows = false;
  Piece matLine;
  Piece creditLine;     // the closing line of both files
  BoxedHeading boxes;   // Standard
  Piece topEdge;        // Checkered and Teletype
  Piece upperBlankRow;  // Checkered and Teletype
  Piece titleOpen;      // Checkered and Teletype
  Piece titleClose;     // Checkered and Teletype, in the title row's colour
  Piece rowLeft;
  Piece rowLeftEven;  // Teletype
  Piece rowRight;
  // A body row without text: rowLeft, the text's columns blank, rowRight.
  // A line's row is its left part, the line, and the rest after as many
  // blanks as the line has columns.
  Piece emptyRow;
  Piece emptyRowEven;  // Teletype
  Piece bottomBlankRow;
  Piece bottomBlankRowEven;  // Teletype
  Piece bottomEdge;
  Piece shadowRow;
  // The heading lines as the writer has encoded them so far
  // (line_templates.h): made from the pieces, not one of them.
  mutable LineTemplates headingTemplates;
};

void BuildStandardPieces(LayoutPieces& pieces, const FrameColors& colors);
void BuildCheckeredPieces(LayoutPieces& pieces, const FrameColors& colors);
void BuildTeletypePieces(LayoutPieces& pieces, const FrameColors& colors);

// Calls `visit` on every piece.
void ForEachPiece(LayoutPieces& pieces, const std::function<void(Piece&)>& visit);

// Whether row `j` of the frame (body rows from 1, the title row 0, the row
// under the last body row n + 1) shows the even-row colour.
inline bool EvenRow(const LayoutPieces& pieces, size_t j) {
  return pieces.alternateRows && j % 2 == 0;
}

// Code page 437 characters of the frames.
namespace frame {
inline constexpr char kShade = '\xB1';                // 177 medium shade
inline constexpr char kLightVertical = '\xB3';        // 179
inline constexpr char kDoubleVerticalLeft = '\xB9';   // 185
inline constexpr char kDoubleVertical = '\xBA';       // 186
inline constexpr char kDoubleDownLeft = '\xBB';       // 187
inline constexpr char kDoubleUpLeft = '\xBC';         // 188
inline constexpr char kLightDownLeft = '\xBF';        // 191
inline constexpr char kLightUpRight = '\xC0';         // 192
inline constexpr char kLightUpHorizontal = '\xC1';    // 193
inline constexpr char kLightDownHorizontal = '\xC2';  // 194
inline constexpr char kLightHorizontal = '\xC4';      // 196
inline constexpr char kDoubleUpRight = '\xC8';        // 200
inline constexpr char kDoubleDownRight = '\xC9';      // 201
inline constexpr char kDoubleVerticalRight = '\xCC';  // 204
inline constexpr char kDoubleHorizontal = '\xCD';     // 205
inline constexpr char kLightUpLeft = '\xD9';          // 217
inline constexpr char kLightDownRight = '\xDA';       // 218
inline constexpr char kLowerHalf = '\xDC';            // 220
inline constexpr char kLeftHalf = '\xDD';             // 221
inline constexpr char kRightHalf = '\xDE';            // 222
inline constexpr char kUpperHalf = '\xDF';            // 223
inline constexpr char kSquare = '\xFE';               // 254
inline constexpr char kBullet = '\xF9';               // 249

inline std::string Blanks(size_t n) { return std::string(n, ' '); }
inline std::string Run(char c, size_t n) { return std::string(n, c); }
}  // namespace frame

#endif  // ORVO_GENERATOR_LAYOUT_PIECES_H_
