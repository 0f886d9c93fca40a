/*
 * Edits strings in place for the settings code; a text of nothing but blanks and tabs trims to
 * empty.
 */
#include "config/text_ops.h"

#include <algorithm>

size_t RemoveChars(std::string& text, std::string_view set) {
  for (char c : set) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text.size();
}

void TrimTrailingWhitespace(std::string& text) {
  const size_t last = text.find_last_not_of(" \t");
  text.erase(last == std::string::npos ? 0 : last + 1);
}
