// Text broken into lines for a screen of a given width.
#ifndef ORVO_PC_TEXT_WRAP_H_
#define ORVO_PC_TEXT_WRAP_H_

#include <string>
#include <string_view>
#include <vector>

// `text` in lines of at most `width` columns (at least 1), broken at blanks
// where a line would otherwise be cut inside a word; the blanks at a break
// are dropped.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

#endif  // ORVO_PC_TEXT_WRAP_H_
