// Composing one bulletin in the model: the heading lines with the headline
// and the date, every item line framed as a body row, and the footer lines.
#ifndef ORVO_GENERATOR_COMPOSER_H_
#define ORVO_GENERATOR_COMPOSER_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/bulletin_model.h"
#include "generator/run_state.h"

// Body row j (from 1) of the item: the frame up to the text, the line's text
// (none in row 1, which stands for the headline), and the rest of the row,
// the blanks after the text and the frame's right part, both cut from the
// row without text in each output's format (In).
struct BodyRow {
  const Piece* left = nullptr;
  const Piece* row = nullptr;
  NewsText text;
  size_t covered = 0;  // the row's blanks the text takes the place of

  std::string_view LeftIn(size_t output) const {
    return std::string_view(row->In(output)).substr(0, left->In(output).size());
  }
  std::string_view RestIn(size_t output) const {
    // Blanks take one byte in every format.
    return std::string_view(row->In(output)).substr(left->In(output).size() + covered);
  }
};
BodyRow BodyRowOf(const LayoutPieces& pieces, const ItemText& item, size_t j);

// Composes `item` (validated: headline 1-30 columns, other lines at most 63)
// in layout 1, 2 or 3 with the date label `date`: the heading and footer
// lines, with the item's lines themselves as the body rows (BodyRowOf).
// The pieces and the item are only read.
void ComposeItem(const LayoutPieces& pieces, int layout, const ItemText& item,
                 const std::string& date, BulletinText* bulletin);

// Composes the item (validated) into `item.bulletin` in the current layout
// with the date label `date`.
void ComposeBulletin(CurrentItem& item, const RunLayout& layout, const std::string& date);

#endif  // ORVO_GENERATOR_COMPOSER_H_
