/*
 * Fills each line with up to `width` characters; if that would split a word, it backs up to the
 * last blank after the line's start, or cuts the word when there is none.
 */
#include "pc/text_wrap.h"

#include <algorithm>

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  width = std::max<size_t>(width, 1);
  size_t start = text.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    size_t end = std::min(text.size(), start + width);
    if (end < text.size() && text[end] != ' ') {
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string_view::npos && blank > start) end = blank;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  return lines;
}
