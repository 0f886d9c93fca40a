#include "generator/item_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kTabStop = 8;
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Bit i set where at[i] is a control character, for 32 bytes.
uint32_t ControlBits(const char* at) {
#if defined(__SSE2__)
  // Per sixteen bytes: below 0x20 where the byte equals its minimum with
  // 0x1F, and DEL.
  auto bits16 = [](const char* from) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x1F)), x);
    const __m128i del = _mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(low, del)));
  };
  return bits16(at) | bits16(at + 16) << 16;
#else
  uint32_t bits = 0;
  for (unsigned i = 0; i < 32; ++i) bits |= IsControl(at[i]) ? uint32_t{1} << i : 0;
  return bits;
#endif
}

// Whether `text` holds a control character: the rare lines the one pass
// over an item does not see (the last one, those of CR line ends).
bool HasControl(std::string_view text) {
  size_t at = 0;
  for (; at + 32 <= text.size(); at += 32) {
    if (ControlBits(text.data() + at) != 0) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsControl);
}

// Line `number` with control characters, `raw`, as a line of its own in
// `lines.owned`: its CRs dropped, its tabs expanded and its other control
// characters shown as '?'.
std::string_view OwnLine(std::string_view raw, int number, ItemLines* lines,
                         std::vector<ControlCharacter>* controls) {
  std::string line;
  for (char c : raw) {
    if (c == '\r') continue;
    if (c == '\t') {
      line.append(kTabStop - line.size() % kTabStop, ' ');
    } else if (IsControl(c)) {
      if (controls != nullptr) controls->push_back({number, static_cast<unsigned char>(c)});
      line.push_back('?');
    } else {
      line.push_back(c);
    }
  }
  return lines->Own(std::move(line));
}

// Line `number` of the text, `raw`: a view of the text itself when it
// shows as it stands (its CR of a CR LF left out), else OwnLine.
inline std::string_view LineOf(std::string_view raw, int number, ItemLines* lines,
                               std::vector<ControlCharacter>* controls) {
  if (raw.ends_with('\r')) raw.remove_suffix(1);  // the CR of a CR LF
  if (!HasControl(raw)) return raw;               // the usual line: no copy at all
  return OwnLine(raw, number, lines, controls);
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

void SplitItemLines(std::string_view text, ItemLines* lines,
                    std::vector<ControlCharacter>* controls) {
  if (controls != nullptr) controls->clear();
  lines->Clear();
  std::vector<std::string_view>& views = lines->views;
  // Every line goes in here, its length counted for `longest` (the first
  // line's too: a bound on the rest is all it is).
  auto push = [&](std::string_view line) {
    lines->longest = std::max(lines->longest, line.size());
    views.push_back(line);
  };
  auto lastLine = [&](std::string_view rest) {
    if (rest.find_first_not_of('\r') == std::string_view::npos) return;
    push(LineOf(rest, static_cast<int>(views.size() + 1), lines, controls));
  };
  if (text.find('\n') == std::string_view::npos) {
    // Lines end at CR in a text that holds CR but no LF.
    size_t start = 0;
    for (size_t end = text.find('\r'); end != std::string_view::npos;
         end = text.find('\r', start)) {
      const int number = static_cast<int>(views.size() + 1);
      push(LineOf(text.substr(start, end - start), number, lines, controls));
      start = end + 1;
    }
    return lastLine(text.substr(start));
  }
  // One pass over the control characters alone, which LF and CR are: a line
  // whose only one is the CR of its CR LF is a view of the text, others are
  // lines of their own. Against a search for each line's end and a check of
  // its bytes after it, a third of the instructions of reading an item.
  const char* const data = text.data();
  const size_t size = text.size();
  size_t start = 0;   // where the line under way starts
  bool plain = true;  // no control character in it so far but a CR before LF
  // Ends the line under way at the LF at `lf`.
  auto endLine = [&](size_t lf) {
    std::string_view raw(data + start, lf - start);
    const int number = static_cast<int>(views.size() + 1);
    if (!plain) {
      push(OwnLine(raw, number, lines, controls));
    } else {
      if (raw.ends_with('\r')) raw.remove_suffix(1);
      push(raw);
    }
    start = lf + 1;
    plain = true;
  };
  // Any control character at `at`: a line end, the CR of a CR LF, or one
  // that makes the line one of its own.
  auto control = [&](size_t at) {
    if (data[at] == '\n') {
      endLine(at);
    } else if (data[at] != '\r' || at + 1 == size || data[at + 1] != '\n') {
      plain = false;
    }
  };
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    for (uint32_t bits = ControlBits(data + at); bits != 0; bits &= bits - 1) {
      const int i = std::countr_zero(bits);
      // A CR LF within the block, the usual line end, is taken at once,
      // and the LF's bit with it.
      if (i < 31 && data[at + i] == '\r' && data[at + i + 1] == '\n') {
        endLine(at + i + 1);
        bits &= bits - 1;
        continue;
      }
      control(at + static_cast<size_t>(i));
    }
  }
  for (; at < size; ++at) {
    if (IsControl(data[at])) control(at);
  }
  lastLine(text.substr(start));
}

void CutBlankOverhang(std::vector<std::string_view>* lines, size_t headlineWidth, size_t width,
                      size_t longest) {
  auto cut = [](std::string_view& line, size_t limit) {
    if (line.find_first_not_of(' ', limit) == std::string_view::npos) line = line.substr(0, limit);
  };
  if (lines->empty()) return;
  if (lines->front().size() > headlineWidth) cut(lines->front(), headlineWidth);
  if (longest <= width) return;  // the usual item
  for (std::string_view& line : std::span(*lines).subspan(1)) {
    if (line.size() > width) cut(line, width);
  }
}

void WrapLongLines(std::vector<std::string_view>* lines, size_t width,
                   std::vector<LineMarks>* marks, std::vector<std::string_view>* scratch) {
  size_t j = 1;
  while (j < lines->size() && (*lines)[j].size() <= width) ++j;
  if (j >= lines->size()) return;  // the usual case: nothing to fold
  const bool marked = marks != nullptr && marks->size() == lines->size();
  // The pieces are views of their lines: folding copies no text.
  std::vector<std::string_view>& folded = *scratch;
  folded.assign(lines->begin(), lines->begin() + j);
  std::vector<LineMarks> foldedMarks;
  if (marked) foldedMarks.assign(marks->begin(), marks->begin() + j);
  std::vector<Fold> folds;
  for (; j < lines->size(); ++j) {
    const std::string_view line = (*lines)[j];
    if (line.size() <= width) {
      folded.push_back(line);  // empty lines included: they are blank rows
      if (marked) foldedMarks.push_back(std::move((*marks)[j]));
      continue;
    }
    folds.clear();
    FoldLine(line, width, &folds);
    for (const Fold& fold : folds) {
      folded.push_back(line.substr(fold.from, fold.size));
      if (marked) foldedMarks.push_back(MarksOf((*marks)[j], fold));
    }
  }
  lines->swap(folded);
  if (marked) *marks = std::move(foldedMarks);
}

void WrapLongLines(std::vector<std::string>* lines, size_t width, std::vector<LineMarks>* marks) {
  std::vector<std::string_view> views(lines->begin(), lines->end()), scratch;
  WrapLongLines(&views, width, marks, &scratch);
  std::vector<std::string> folded(views.begin(), views.end());
  *lines = std::move(folded);
}
