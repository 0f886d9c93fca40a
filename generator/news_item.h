// Reading one news item: the whole file at once, its character set decided
// and converted, split into lines, and the checks on the headline and the
// line lengths.
#ifndef ORVO_GENERATOR_NEWS_ITEM_H_
#define ORVO_GENERATOR_NEWS_ITEM_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/item_lines.h"
#include "generator/run_state.h"

inline constexpr size_t kItemSizeLimit = 15000;
inline constexpr size_t kHeadlineLimit = 30;
inline constexpr size_t kColumnWidth = 63;

// What decoding an item finds besides its lines, each when asked for.
struct ItemFindings {
  std::vector<LineMarks>* marks = nullptr;    // the markup's colour changes (one per line)
  std::vector<LineSigils>* sigils = nullptr;  // where the board would read codes (one per line)
  std::vector<ControlCharacter>* controls = nullptr;  // control characters shown as '?'
};

// Turns the stored bytes of an item into its lines: cut at the end-of-file
// mark, converted to code page 437 by `options.charset` and
// `options.fallback`, split, tabs expanded, control characters shown as
// '?', with `options.pipeMarkup` its colour codes taken out, blanks past a
// line's limit cut and, with `options.wrap`, long body lines folded. The
// lines are views of `bytes` or of `text` (scratch storage kept between
// items) where they show as they stand there; `foldScratch` is storage for
// the folding. The character set the bytes were read in goes to `readAs`
// when given.
void DecodeItem(std::string_view bytes, const ItemOptions& options, std::string* text,
                ItemLines* lines, std::vector<std::string_view>* foldScratch,
                ItemCharset* readAs = nullptr, const ItemFindings& findings = {});

// The same, the lines copied into `lines`.
void DecodeItemLines(std::string_view bytes, const ItemOptions& options, std::string* text,
                     std::vector<std::string>* lines, ItemCharset* readAs = nullptr);

// The full name of item `rank` (from 1): InputPath and its name.
std::string ItemFileName(const RunSettings& settings, const NewsItems& news, int rank);

// Deletes item `rank` (from 1, by its place in `news.names`); the DOS status.
DosStatus DeleteNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos, int rank);

// The status DeleteNewsItem would give, as far as the host tells beforehand.
DosStatus CheckDeleteNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos,
                              int rank);

// `problem` as a failure of item `rank` (from 1): its full name the file,
// its name in the folder the detail.
Failure ItemFailure(Failure problem, const RunSettings& settings, const NewsItems& news, int rank);

// Reads item `item.number` into `item.Lines()` (its bytes stay in
// `item.buffer`, their character set in `item.readAs`); kItemOpenFailed,
// kItemTooLarge or kItemReadFailed.
Failure ReadNewsItem(CurrentItem& item, const NewsItems& news, const RunSettings& settings,
                     Dos& dos);

// Calls `found` for each problem of `lines` in order (headline first), as
// long as it returns true: its code, line (from 1), and the width found
// against its limit. No line is longer than `longest`.
void ForEachItemProblem(std::span<const std::string_view> lines,
                        const std::function<bool(const Failure&)>& found,
                        size_t longest = SIZE_MAX);
void ForEachItemProblem(const std::vector<std::string>& lines,
                        const std::function<bool(const Failure&)>& found);

// The first problem of `lines`: kHeadlineTooLong, kNoHeadline (also for an
// item without any line) or kBodyLineTooLong; code kNone for none.
Failure ValidateNewsItem(std::span<const std::string_view> lines, size_t longest = SIZE_MAX);
Failure ValidateNewsItem(const std::vector<std::string>& lines);

// The first problem of item `item.number`'s lines, as its failure.
Failure CheckNewsItem(const CurrentItem& item, const NewsItems& news, const RunSettings& settings);

#endif  // ORVO_GENERATOR_NEWS_ITEM_H_
