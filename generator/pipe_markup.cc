#include "generator/pipe_markup.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The colour code "|NN" (0-23) at `i` of `text`, or -1.
int ColorCodeAt(std::string_view text, size_t i) {
  if (i + 2 >= text.size() || text[i] != '|' || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2])) {
    return -1;
  }
  const int code = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
  return code <= 23 ? code : -1;
}

}  // namespace

void TakePipeCodes(std::string* line, LineMarks* marks) {
  marks->clear();
  if (line->find('|') == std::string::npos) return;
  std::string shown;
  shown.reserve(line->size());
  const std::string& text = *line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (const int code = ColorCodeAt(text, i); code >= 0) {
      const bool background = code >= 16;
      marks->push_back({static_cast<uint16_t>(shown.size()), background,
                        static_cast<uint8_t>(background ? code - 16 : code)});
      i += 2;
      continue;
    }
    shown += text[i];
    if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '|') ++i;  // "||" is one "|"
  }
  *line = std::move(shown);
}
