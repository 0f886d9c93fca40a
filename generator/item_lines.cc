#include "generator/item_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kTabStop = 8;
// A new line's storage: room for a body row's 63 columns once padded.
constexpr size_t kRowStorage = 64;
// The most lines kept for their storage: enough for the longest item
// (15,000 bytes of empty lines is 7,500), few enough that items folded
// into many lines do not make the pool grow from item to item.
constexpr size_t kSpareLimit = 8192;

// Keeps `line` for its storage, while the pool has room.
void Spare(std::string&& line, std::vector<std::string>* spare) {
  if (spare != nullptr && spare->size() < kSpareLimit) spare->push_back(std::move(line));
}

// A line from the pool, or a new one.
std::string FromSpare(std::vector<std::string>* spare) {
  if (spare == nullptr || spare->empty()) return {};
  std::string line = std::move(spare->back());
  spare->pop_back();
  return line;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Whether `text` holds a control character, eight bytes at a time: a byte
// below 0x20 borrows into its top bit when 0x20 is taken from it (bytes of
// 0x80 and more are ruled out by their own top bit), and DEL is a zero byte
// once xored with 0x7F. A byte loop here cost a third of a run's time.
bool HasControl(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  auto flagged = [](uint64_t x) {
    const uint64_t del = x ^ (kOnes * 0x7F);
    return ((((x - kOnes * 0x20) & ~x) | ((del - kOnes) & ~del)) & kTops) != 0;
  };
  const size_t n = text.size();
  if (n < 8) {
    for (char c : text) {
      if (IsControl(c)) return true;
    }
    return false;
  }
  uint64_t x;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&x, text.data() + i, 8);
    if (flagged(x)) return true;
  }
  // The last eight bytes, overlapping the words before: no byte loop.
  std::memcpy(&x, text.data() + n - 8, 8);
  return flagged(x);
}

// Sets `line` (line `number`) to `raw` without CRs, its tabs expanded and
// its other control characters shown as '?'.
void AssignLine(std::string_view raw, std::string* line, int number,
                std::vector<ControlCharacter>* controls) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);  // the CR of a CR LF
  if (!HasControl(raw)) {
    line->assign(raw);  // the usual line: nothing to drop, expand or show
    return;
  }
  line->clear();
  for (char c : raw) {
    if (c == '\r') continue;
    if (c == '\t') {
      line->append(kTabStop - line->size() % kTabStop, ' ');
    } else if (IsControl(c)) {
      if (controls != nullptr) controls->push_back({number, static_cast<unsigned char>(c)});
      line->push_back('?');
    } else {
      line->push_back(c);
    }
  }
}

// A piece of a folded line: where it starts in the line, and its length.
struct Fold {
  size_t from = 0, size = 0;
};

// Splits `line` into pieces of at most `width` columns, appended to `folds`.
void FoldLine(std::string_view line, size_t width, std::vector<Fold>* folds) {
  size_t at = 0;  // where the rest of the line starts
  std::string_view rest = line;
  auto take = [&](size_t from, size_t size) { folds->push_back({at + from, size}); };
  while (rest.size() > width) {
    size_t cut = std::string_view::npos;
    const size_t firstText = rest.find_first_not_of(' ');
    for (size_t k = width; k > firstText; --k) {
      if (rest[k] == ' ') {
        cut = k;
        break;
      }
    }
    if (cut == std::string_view::npos) {
      take(0, width);
      rest.remove_prefix(width);
      at += width;
      continue;
    }
    const std::string_view piece = rest.substr(0, cut);
    take(0, piece.find_last_not_of(' ') + 1);
    const size_t next = std::min(rest.size(), rest.find_first_not_of(' ', cut));
    rest.remove_prefix(next);
    at += next;
  }
  if (!rest.empty()) take(0, rest.size());
}

// The marks of the piece `fold` of a line with `marks`: its own, and at its
// start the colours the marks before it left.
LineMarks MarksOf(const LineMarks& marks, const Fold& fold) {
  LineMarks piece;
  const ColorMark* foreground = nullptr;
  const ColorMark* background = nullptr;
  for (const ColorMark& mark : marks) {
    if (mark.at < fold.from) {
      (mark.background ? background : foreground) = &mark;
    } else if (mark.at < fold.from + fold.size) {
      if (piece.empty()) {
        if (foreground != nullptr) piece.push_back({0, false, foreground->color});
        if (background != nullptr) piece.push_back({0, true, background->color});
        foreground = background = nullptr;
      }
      piece.push_back({static_cast<uint16_t>(mark.at - fold.from), mark.background, mark.color});
    }
  }
  if (foreground != nullptr) piece.insert(piece.begin(), {0, false, foreground->color});
  if (background != nullptr) piece.insert(piece.begin(), {0, true, background->color});
  return piece;
}

}  // namespace

std::string_view CutAtEndOfFileMark(std::string_view bytes) {
  return bytes.substr(0, bytes.find(kEndOfFileMark));
}

void SplitItemLines(std::string_view text, std::vector<std::string>* lines,
                    std::vector<std::string>* spare, std::vector<ControlCharacter>* controls) {
  if (controls != nullptr) controls->clear();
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
    AssignLine(text.substr(start, end - start), next(), static_cast<int>(count + 1), controls);
    start = end + 1;
  }
  std::string_view rest = text.substr(start);
  if (rest.find_first_not_of('\r') != std::string_view::npos) {
    AssignLine(rest, next(), static_cast<int>(count + 1), controls);
  }
  // Lines this item does not need keep their storage for the next one.
  while (lines->size() > count) {
    Spare(std::move(lines->back()), spare);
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

void WrapLongLines(std::vector<std::string>* lines, size_t width, std::vector<LineMarks>* marks,
                   std::vector<std::string>* spare) {
  size_t j = 1;
  while (j < lines->size() && (*lines)[j].size() <= width) ++j;
  if (j >= lines->size()) return;  // the usual case: nothing to fold
  const bool marked = marks != nullptr && marks->size() == lines->size();
  std::vector<std::string> folded(std::make_move_iterator(lines->begin()),
                                  std::make_move_iterator(lines->begin() + j));
  std::vector<LineMarks> foldedMarks;
  if (marked) foldedMarks.assign(marks->begin(), marks->begin() + j);
  std::vector<Fold> folds;
  for (; j < lines->size(); ++j) {
    std::string& line = (*lines)[j];
    if (line.size() <= width) {
      folded.push_back(std::move(line));  // empty lines included: they are blank rows
      if (marked) foldedMarks.push_back(std::move((*marks)[j]));
      continue;
    }
    folds.clear();
    FoldLine(line, width, &folds);
    for (const Fold& fold : folds) {
      std::string piece = FromSpare(spare);
      piece.assign(line, fold.from, fold.size);
      folded.push_back(std::move(piece));
      if (marked) foldedMarks.push_back(MarksOf((*marks)[j], fold));
    }
  }
  *lines = std::move(folded);
  if (marked) *marks = std::move(foldedMarks);
}
