// Composing one bulletin: the heading lines with the headline and the date,
// every item line framed as a body row, and the footer lines.
#ifndef ORVO_GENERATOR_COMPOSER_H_
#define ORVO_GENERATOR_COMPOSER_H_

#include <string>
#include <vector>

#include "generator/run_state.h"
#include "services/dos.h"

// Composes `lines` (validated: headline 1-30, other lines at most 63) in
// layout 1, 2 or 3 with the date label `date`. Blanks line 1 and pads every
// line to 63 columns in place; the Teletype layout also sets the ANSI footer
// pieces it chooses per bulletin.
void ComposeItem(const ColorSequences& colors, LayoutPieces& pieces, int layout,
                 std::vector<std::string>& lines, const std::string& date, BulletinText* bulletin);

// Validates and composes item run.bulletinNumber; error 11, 12 or 13, after
// closing both output files when they are open (bulletins after the first).
int ComposeBulletin(RunState& run);

#endif  // ORVO_GENERATOR_COMPOSER_H_
