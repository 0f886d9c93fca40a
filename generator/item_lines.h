// A news item's text as lines: where its content ends, where its lines end,
// its tabs, and the folding of long lines.
#ifndef ORVO_GENERATOR_ITEM_LINES_H_
#define ORVO_GENERATOR_ITEM_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/bulletin_model.h"

// A control character news text held, shown as '?' instead.
struct ControlCharacter {
  int line = 0;  // from 1
  unsigned char code = 0;
};

// The content before the first end-of-file mark (character 26).
std::string_view CutAtEndOfFileMark(std::string_view bytes);

// Fills `lines` with the lines of `text`, reusing their storage from the item
// before. A line ends at LF; every CR is dropped (the CR of a CR LF and lone
// ones alike), except in a text without any LF, whose lines end at CR (old
// Mac line ends). A last line without its line end counts when anything is
// left of it.
// Tabs expand to blanks up to the next multiple of 8 columns. Every other
// control character (0-31 and 127: to a board or terminal a code, an end of
// file or an escape sequence) becomes '?', each listed in `controls` when
// given.
// Lines beyond the new count go to `spare`, when given (up to a limit, so
// the pool stays bounded), and new lines come from it: their storage is
// reused from item to item.
void SplitItemLines(std::string_view text, std::vector<std::string>* lines,
                    std::vector<std::string>* spare = nullptr,
                    std::vector<ControlCharacter>* controls = nullptr);

// Cuts the headline to `headlineWidth` and every other line to `width` where
// all that stands past the limit is blanks (invisible, and so no reason to
// refuse the item); longer lines with text past the limit stay as they are.
void CutBlankOverhang(std::vector<std::string>* lines, size_t headlineWidth, size_t width);

// Folds every line after the first that is longer than `width` at its last
// blank within the width (or, with none, at the width itself) until every
// piece fits. Leading blanks stay on a line's first piece. The lines'
// colour changes `marks`, when given, go with their characters; a line's
// later pieces start in the colours its earlier ones left. The pieces take
// their storage from `spare`, when given.
void WrapLongLines(std::vector<std::string>* lines, size_t width,
                   std::vector<LineMarks>* marks = nullptr,
                   std::vector<std::string>* spare = nullptr);

#endif  // ORVO_GENERATOR_ITEM_LINES_H_
