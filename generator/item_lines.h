// A news item's text as lines: where its content ends, where its lines end,
// its tabs, and the folding of long lines.
#ifndef ORVO_GENERATOR_ITEM_LINES_H_
#define ORVO_GENERATOR_ITEM_LINES_H_

#include <cstdint>
#include <deque>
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

// An item's lines: views of its text where a line shows as it stands there
// (most lines: no copy), else of a line of its own in `owned`.
struct ItemLines {
  std::vector<std::string_view> views;
  std::deque<std::string> owned;  // a deque: its strings never move
  // No line is longer than this: the longest as split, and the passes
  // after the split only shorten lines or fold them to fit. The checks of
  // the body lines' lengths skip their search when it fits.
  size_t longest = 0;

  void Clear() {
    views.clear();
    owned.clear();
    longest = 0;
  }
  std::string_view Own(std::string line) {
    owned.push_back(std::move(line));
    return owned.back();
  }
};

// Fills `lines` with the lines of `text` (which must outlive them). A line
// ends at LF; every CR is dropped (the CR of a CR LF and lone ones alike),
// except in a text without any LF, whose lines end at CR (old Mac line
// ends). A last line without its line end counts when anything is left of
// it.
// Tabs expand to blanks up to the next multiple of 8 columns. Every other
// control character (0-31 and 127: to a board or terminal a code, an end of
// file or an escape sequence) becomes '?', each listed in `controls` when
// given.
void SplitItemLines(std::string_view text, ItemLines* lines,
                    std::vector<ControlCharacter>* controls = nullptr);

// Cuts the headline to `headlineWidth` and every other line to `width` where
// all that stands past the limit is blanks (invisible, and so no reason to
// refuse the item); longer lines with text past the limit stay as they are.
// No line is longer than `longest`.
void CutBlankOverhang(std::vector<std::string_view>* lines, size_t headlineWidth, size_t width,
                      size_t longest = SIZE_MAX);

// Folds every line after the first that is longer than `width` at its last
// blank within the width (or, with none, at the width itself) until every
// piece fits. Leading blanks stay on a line's first piece. The lines'
// colour changes `marks`, when given, go with their characters; a line's
// later pieces start in the colours its earlier ones left. The pieces are
// views of the lines they come from; `scratch` is storage kept between
// items.
void WrapLongLines(std::vector<std::string_view>* lines, size_t width,
                   std::vector<LineMarks>* marks, std::vector<std::string_view>* scratch);

// The same for lines of their own.
void WrapLongLines(std::vector<std::string>* lines, size_t width,
                   std::vector<LineMarks>* marks = nullptr);

#endif  // ORVO_GENERATOR_ITEM_LINES_H_
