// Composing one bulletin: the heading lines with the headline and the date,
// every item line framed as a body row, and the footer lines.
#ifndef ORVO_GENERATOR_COMPOSER_H_
#define ORVO_GENERATOR_COMPOSER_H_

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/run_state.h"

// The frame around body row j (from 1): what goes before and after its
// line in each variant.
struct BodyRowFrame {
  std::string_view ansiLeft, ansiRight, asciiLeft, asciiRight;
};
BodyRowFrame FrameOfBodyRow(const LayoutPieces& pieces, size_t j);

// Composes `lines` (validated: headline 1-30, other lines at most 63) in
// layout 1, 2 or 3 with the date label `date`: the heading and footer lines,
// and `lines` themselves as the body rows, line 1 blanked and every line
// padded to 63 columns in place. The pieces are only read.
void ComposeItem(const LayoutPieces& pieces, int layout, std::vector<std::string>& lines,
                 const std::string& date, BulletinText* bulletin);

// Composes the item (validated) into `item.bulletin` in the current layout
// with the date label `date`.
void ComposeBulletin(CurrentItem& item, const RunLayout& layout, const std::string& date);

#endif  // ORVO_GENERATOR_COMPOSER_H_
