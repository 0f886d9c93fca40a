#include "generator/pipe_markup.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void TakePipeCodes(std::string* line, LineMarks* marks) {
  marks->clear();
  if (line->find('|') == std::string::npos) return;
  std::string shown;
  shown.reserve(line->size());
  const std::string& text = *line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '|' || i + 1 == text.size()) {
      shown += text[i];
    } else if (text[i + 1] == '|') {
      shown += '|';
      ++i;
    } else if (i + 2 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
               (text[i + 1] - '0') * 10 + (text[i + 2] - '0') <= 23) {
      const int code = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
      const bool background = code >= 16;
      marks->push_back({static_cast<uint16_t>(shown.size()), background,
                        static_cast<uint8_t>(background ? code - 16 : code)});
      i += 2;
    } else {
      shown += text[i];
    }
  }
  *line = std::move(shown);
}
