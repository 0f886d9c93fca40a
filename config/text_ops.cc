#include "config/text_ops.h"

#include <algorithm>

size_t RemoveChars(std::string& text, std::string_view set) {
  for (char c : set) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text.size();
}

size_t TrimBlank(std::string& text, int mode) {
  if (mode & 2) {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
  }
  if (mode & 1) text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text.size();
}

void TrimTrailingWhitespace(std::string& text) {
  const size_t last = text.find_last_not_of(" \t");
  text.erase(last == std::string::npos ? 0 : last + 1);
}

size_t CollapseRuns(std::string& text, std::string_view character) {
  if (text.size() < 2 || character.empty()) return text.size();
  const char c = character.front();
  size_t kept = 1;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == c && text[i - 1] == c) continue;  // compares the original text
    text[kept++] = text[i];
  }
  return kept;
}
