#include "generator/item_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "generator/wide_blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(ORVO_WIDE_BLOCKS)
#include <immintrin.h>
#endif

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kTabStop = 8;
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Of a block of 64 bytes: bit i set where byte i is LF, is CR, is any
// control character (LF and CR among them).
struct BlockMasks {
  uint64_t newlines = 0, returns = 0, controls = 0;
};

// Masks with the instructions every x86-64 has (or byte by byte).
struct BaselineScan {
  static BlockMasks Of(const char* at) {
    BlockMasks m;
#if defined(__SSE2__)
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
      auto bits = [k](__m128i set) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(set))) << (16 * k);
      };
      m.newlines |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
      m.returns |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
      m.controls |= bits(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x1F)), x),
                                      _mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F))));
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
      const uint64_t bit = uint64_t{1} << i;
      m.newlines |= at[i] == '\n' ? bit : 0;
      m.returns |= at[i] == '\r' ? bit : 0;
      m.controls |= IsControl(at[i]) ? bit : 0;
    }
#endif
    return m;
  }
};

#if defined(ORVO_WIDE_BLOCKS)
// The same in two steps of 32 bytes, where the processor has AVX2.
struct Avx2Scan {
  __attribute__((target("avx2"))) static uint64_t Bits(__m256i set) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(set));
  }
  __attribute__((target("avx2"))) static BlockMasks Of(const char* at) {
    BlockMasks m;
    for (unsigned k = 0; k < 2; ++k) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
      const unsigned shift = 32 * k;
      m.newlines |= Bits(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n'))) << shift;
      m.returns |= Bits(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r'))) << shift;
      m.controls |=
          Bits(_mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(x, _mm256_set1_epi8(0x1F)), x),
                               _mm256_cmpeq_epi8(x, _mm256_set1_epi8(0x7F))))
          << shift;
    }
    return m;
  }
};
#endif

// Whether `text` holds a control character: the rare lines the one pass
// over an item does not see (the last one, those of CR line ends).
bool HasControl(std::string_view text) {
  size_t at = 0;
  for (; at + 64 <= text.size(); at += 64) {
    if (BaselineScan::Of(text.data() + at).controls != 0) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsControl);
}

// Line `number` with control characters, `raw`, as a line of its own in
// `lines.owned`: its CRs dropped, its tabs expanded and its other control
// characters shown as '?'.
[[gnu::noinline]] std::string_view OwnLine(std::string_view raw, int number, ItemLines* lines,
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

// The lines of a text with LF line ends as its blocks are scanned: where
// the line under way starts and whether it shows as it stands.
struct Splitter {
  const char* data;
  size_t size;
  ItemLines* lines;
  std::vector<ControlCharacter>* controls;
  size_t start = 0;   // where the line under way starts
  bool plain = true;  // no control character in it so far but a CR before LF

  // Every line goes in here, its length counted for `longest` (the first
  // line's too: a bound on the rest is all it is).
  void Push(std::string_view line) {
    lines->longest = std::max(lines->longest, line.size());
    lines->views.push_back(line);
  }
  // Ends the line under way at the LF at `lf`.
  void EndLine(size_t lf) {
    std::string_view raw(data + start, lf - start);
    if (!plain) {
      Push(OwnLine(raw, static_cast<int>(lines->views.size() + 1), lines, controls));
    } else {
      if (raw.ends_with('\r')) raw.remove_suffix(1);
      Push(raw);
    }
    start = lf + 1;
    plain = true;
  }
  // Any control character at `at`: a line end, the CR of a CR LF, or one
  // that makes the line one of its own.
  void Control(size_t at) {
    if (data[at] == '\n') {
      EndLine(at);
    } else if (data[at] != '\r' || at + 1 == size || data[at + 1] != '\n') {
      plain = false;
    }
  }
};

// The whole blocks of 64 bytes of the splitter's text; where they end. In
// the usual block the only control characters are LFs and the CRs right
// before them: its lines end at its LFs, one bit each (EndLine leaves each
// CR out of its line). Any other block takes its control characters one by
// one. Against blocks of 32 bytes whose CR LFs were checked one by one, the
// split with AVX2 took a quarter less time.
template <typename Scan>
inline size_t ScanBlocks(Splitter& s) {
  size_t at = 0;
  for (; at + 64 <= s.size; at += 64) {
    const BlockMasks m = Scan::Of(s.data + at);
    const uint64_t paired = m.returns & (m.newlines >> 1);
    if ((m.controls & ~m.newlines) == paired) {
      for (uint64_t bits = m.newlines; bits != 0; bits &= bits - 1) {
        s.EndLine(at + static_cast<size_t>(std::countr_zero(bits)));
      }
      continue;
    }
    for (uint64_t bits = m.controls; bits != 0; bits &= bits - 1) {
      const int i = std::countr_zero(bits);
      // A CR LF within the block is taken at once, and the LF's bit with it.
      if (i < 63 && s.data[at + i] == '\r' && s.data[at + i + 1] == '\n') {
        s.EndLine(at + static_cast<size_t>(i) + 1);
        bits &= bits - 1;
        continue;
      }
      s.Control(at + static_cast<size_t>(i));
    }
  }
  return at;
}

size_t ScanBlocksBaseline(Splitter& s) { return ScanBlocks<BaselineScan>(s); }

#if defined(ORVO_WIDE_BLOCKS)
// Compiled for AVX2, everything it calls with it, so that no AVX2
// instruction runs outside it: the blocks' masks in half the instructions.
__attribute__((target("avx2"), flatten)) size_t ScanBlocksAvx2(Splitter& s) {
  return ScanBlocks<Avx2Scan>(s);
}
#endif

}  // namespace

std::string_view CutAtEndOfFileMark(std::string_view bytes) {
  return bytes.substr(0, bytes.find(kEndOfFileMark));
}

void SplitItemLines(std::string_view text, ItemLines* lines,
                    std::vector<ControlCharacter>* controls) {
  if (controls != nullptr) controls->clear();
  lines->Clear();
  Splitter splitter{text.data(), text.size(), lines, controls};
  auto lineOf = [&](std::string_view raw) {
    splitter.Push(LineOf(raw, static_cast<int>(lines->views.size() + 1), lines, controls));
  };
  auto lastLine = [&](std::string_view rest) {
    if (rest.find_first_not_of('\r') != std::string_view::npos) lineOf(rest);
  };
  if (text.find('\n') == std::string_view::npos) {
    // Lines end at CR in a text that holds CR but no LF.
    size_t start = 0;
    for (size_t end = text.find('\r'); end != std::string_view::npos;
         end = text.find('\r', start)) {
      lineOf(text.substr(start, end - start));
      start = end + 1;
    }
    return lastLine(text.substr(start));
  }
  // One pass over the control characters alone, which LF and CR are: a line
  // whose only one is the CR of its CR LF is a view of the text, others are
  // lines of their own. Against a search for each line's end and a check of
  // its bytes after it, a third of the instructions of reading an item.
  size_t at = 0;
#if defined(ORVO_WIDE_BLOCKS)
  if (WideBlocks()) {
    at = ScanBlocksAvx2(splitter);
  } else {
    at = ScanBlocksBaseline(splitter);
  }
#else
  at = ScanBlocksBaseline(splitter);
#endif
  for (; at < text.size(); ++at) {
    if (IsControl(text[at])) splitter.Control(at);
  }
  lastLine(text.substr(splitter.start));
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
