#include "generator/item_lines.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kTabStop = 8;
// A new line's storage: room for a body row's 63 columns once padded.
constexpr size_t kRowStorage = 64;

// Sets `line` to `raw` without CRs, its tabs expanded.
void AssignLine(std::string_view raw, std::string* line) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);  // the CR of a CR LF
  if (raw.find('\r') == std::string_view::npos && raw.find('\t') == std::string_view::npos) {
    line->assign(raw);  // the usual line: nothing to drop or expand
    return;
  }
  line->clear();
  for (char c : raw) {
    if (c == '\r') continue;
    if (c == '\t') {
      line->append(kTabStop - line->size() % kTabStop, ' ');
    } else {
      line->push_back(c);
    }
  }
}

// Splits `line` into pieces of at most `width` columns, appended to `pieces`.
void FoldLine(std::string_view line, size_t width, std::vector<std::string>* pieces) {
  while (line.size() > width) {
    size_t cut = std::string_view::npos;
    const size_t firstText = line.find_first_not_of(' ');
    for (size_t k = width; k > firstText; --k) {
      if (line[k] == ' ') {
        cut = k;
        break;
      }
    }
    if (cut == std::string_view::npos) {
      pieces->emplace_back(line.substr(0, width));
      line.remove_prefix(width);
      continue;
    }
    std::string_view piece = line.substr(0, cut);
    pieces->emplace_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
    line.remove_prefix(cut);
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(' ')));
  }
  if (!line.empty()) pieces->emplace_back(line);
}

}  // namespace

std::string_view CutAtEndOfFileMark(std::string_view bytes) {
  return bytes.substr(0, bytes.find(kEndOfFileMark));
}

void SplitItemLines(std::string_view text, std::vector<std::string>* lines,
                    std::vector<std::string>* spare) {
  size_t count = 0;
  auto next = [&]() -> std::string* {
    if (count == lines->size()) {
      if (spare != nullptr && !spare->empty()) {
        lines->push_back(std::move(spare->back()));
        spare->pop_back();
      } else {
        lines->emplace_back().reserve(kRowStorage);
      }
    }
    return &(*lines)[count++];
  };
  // Lines end at LF, or at CR in a text that holds CR but no LF.
  const bool crEnds = text.find('\n') == std::string_view::npos;
  const char lineEnd = crEnds ? '\r' : '\n';
  size_t start = 0;
  for (size_t end = text.find(lineEnd); end != std::string_view::npos;
       end = text.find(lineEnd, start)) {
    AssignLine(text.substr(start, end - start), next());
    start = end + 1;
  }
  std::string_view rest = text.substr(start);
  if (rest.find_first_not_of('\r') != std::string_view::npos) AssignLine(rest, next());
  // Lines this item does not need keep their storage for the next one.
  while (lines->size() > count) {
    if (spare != nullptr) spare->push_back(std::move(lines->back()));
    lines->pop_back();
  }
}

void CutBlankOverhang(std::vector<std::string>* lines, size_t headlineWidth, size_t width) {
  for (size_t j = 0; j < lines->size(); ++j) {
    std::string& line = (*lines)[j];
    const size_t limit = j == 0 ? headlineWidth : width;
    if (line.size() > limit && line.find_first_not_of(' ', limit) == std::string::npos) {
      line.resize(limit);
    }
  }
}

void WrapLongLines(std::vector<std::string>* lines, size_t width) {
  size_t j = 1;
  while (j < lines->size() && (*lines)[j].size() <= width) ++j;
  if (j >= lines->size()) return;  // the usual case: nothing to fold
  std::vector<std::string> folded(std::make_move_iterator(lines->begin()),
                                  std::make_move_iterator(lines->begin() + j));
  for (; j < lines->size(); ++j) {
    std::string& line = (*lines)[j];
    if (line.size() <= width) {
      folded.push_back(std::move(line));  // empty lines included: they are blank rows
    } else {
      FoldLine(line, width, &folded);
    }
  }
  *lines = std::move(folded);
}
