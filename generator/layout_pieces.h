// The frame pieces of the three layouts, built once per layout selection in
// an ANSI variant (with colour sequences) and an ASCII variant (the same
// characters without them). Every ANSI line shows 79 columns.
#ifndef ORVO_GENERATOR_LAYOUT_PIECES_H_
#define ORVO_GENERATOR_LAYOUT_PIECES_H_

#include <cstddef>
#include <string>

struct ColorSequences;
struct AnsiTables;

// The columns every bulletin line shows, so that terminals that wrap at
// column 80 add no empty line.
inline constexpr size_t kBulletinColumns = 79;

struct Piece {
  std::string ansi;
  std::string ascii;
};

// The pieces of one layout: each build starts them afresh, and the composer
// only reads them.
struct LayoutPieces {
  int alternateRows = 0;
  std::string normalColor;  // light grey on black
  Piece matLine;
  Piece topEdge;
  Piece upperBlankRow;
  Piece rowLeft;
  Piece rowRight;
  Piece titleOpen;
  Piece titleClose;
  Piece bottomBlankRow;
  Piece bottomEdge;
  Piece shadowRow;
  // Teletype only, ANSI only.
  std::string rowLeftEven;
  std::string titleCloseEven;
  std::string bottomBlankRowOdd;
  std::string bottomBlankRowEven;
};

void BuildStandardPieces(LayoutPieces& pieces, const AnsiTables& tables,
                         const ColorSequences& colors);
void BuildCheckeredPieces(LayoutPieces& pieces, const AnsiTables& tables,
                          const ColorSequences& colors);
void BuildTeletypePieces(LayoutPieces& pieces, const AnsiTables& tables,
                         const ColorSequences& colors);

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
