#include "tests/support/ansi_text.h"

namespace {

// Length of the escape sequence starting at `at`, or 0 when none starts there.
size_t SequenceLength(const std::string& line, size_t at) {
  if (line[at] != '\x1b' || at + 1 >= line.size() || line[at + 1] != '[') return 0;
  size_t end = line.find_first_of("mJ", at + 2);
  return end == std::string::npos ? 0 : end - at + 1;
}

}  // namespace

std::string StripAnsi(const std::string& line) {
  std::string visible;
  for (size_t i = 0; i < line.size();) {
    size_t skip = SequenceLength(line, i);
    if (skip > 0) {
      i += skip;
    } else {
      visible += line[i++];
    }
  }
  return visible;
}

std::string ColorAtColumn(const std::string& line, size_t column) {
  std::string current;
  bool lastWasSequence = false;
  size_t seen = 0;
  for (size_t i = 0; i < line.size();) {
    size_t skip = SequenceLength(line, i);
    if (skip > 0) {
      // Sequences written back to back form one colour (attributes, then colours).
      current = (lastWasSequence ? current : std::string()) + line.substr(i, skip);
      lastWasSequence = true;
      i += skip;
      continue;
    }
    lastWasSequence = false;
    if (++seen == column) return current;
    ++i;
  }
  return {};
}
