/*
 * Searches, copies and edits text held in memory. Positions going in and out count from 1, which
 * leaves 0 free to mean "not found"; the code subtracts 1 wherever it indexes. The editing
 * routines work in place and return the resulting length.
 */
#include "services/buffer_ops.h"

#include <algorithm>

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameByte(char a, char b, int mode) { return mode == 0 ? FoldCase(a) == FoldCase(b) : a == b; }

}  // namespace

size_t BufferFind(std::string_view buffer, size_t start, size_t length, std::string_view pattern,
                  int mode) {
  length = std::min(length, buffer.size());
  // The size check also keeps the subtraction for lastCandidate from wrapping below zero.
  if (start == 0 || start > length || pattern.empty() || pattern.size() > length) return 0;
  if (mode != 0) {
    size_t at = buffer.substr(0, length).find(pattern, start - 1);
    return at == std::string_view::npos ? 0 : at + 1;
  }
  // With length 10 and a pattern of 3, the last start is 8, covering bytes 8-10.
  size_t lastCandidate = length - pattern.size() + 1;  // 1-based
  for (size_t candidate = start; candidate <= lastCandidate; ++candidate) {
    const char* at = buffer.data() + candidate - 1;
    if (!SameByte(at[0], pattern[0], mode)) continue;
    size_t k = 1;
    while (k < pattern.size() && SameByte(at[k], pattern[k], mode)) ++k;
    if (k == pattern.size()) return candidate;
  }
  return 0;
}

std::string BufferCopyOut(std::string_view buffer, size_t start, size_t count) {
  // Tested first because start - 1 would wrap round for 0.
  if (start == 0 || start > buffer.size()) return {};
  return std::string(buffer.substr(start - 1, count));
}

size_t RemoveChars(std::string& text, std::string_view set) {
  for (char c : set) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text.size();
}

size_t TrimBlank(std::string& text, int mode) {
  if (mode & 2) {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
  }
  // For text with no non-blank, find_first_not_of gives npos; the min turns that into the full
  // length, and everything is erased.
  if (mode & 1) text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text.size();
}

size_t CollapseRuns(std::string& text, std::string_view character) {
  if (text.size() < 2 || character.empty()) return text.size();
  const char c = character.front();
  size_t kept = 1;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == c && text[i - 1] == c) continue;  // compares the original text
    // kept never passes i, so the characters still to be compared are intact. "a  b" with a blank
    // becomes "a bb" and returns 3; the last b is left over.
    text[kept++] = text[i];
  }
  return kept;
}

// "hello big world" at width 8 would cut inside "big", so the line ends at the blank before it;
// the result is "hello", "big", "world". A word longer than the width is cut at the width.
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
