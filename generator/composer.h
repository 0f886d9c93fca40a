// Composing one bulletin in the model: the heading lines with the headline
// and the date, every item line framed as a body row, and the footer lines.
#ifndef ORVO_GENERATOR_COMPOSER_H_
#define ORVO_GENERATOR_COMPOSER_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/bulletin_model.h"
#include "generator/run_state.h"

// Body row j (from 1) of the item in output `output`'s format: the frame up
// to the text, the line's text (none in row 1, which stands for the
// headline), and the rest of the row, the blanks after the text and the
// frame's right part, all cut from the encoded row without text.
struct BodyRow {
  std::string_view left;
  NewsText text;
  std::string_view rest;
};
BodyRow BodyRowOf(const LayoutPieces& pieces, const ItemText& item, size_t j, size_t output);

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
