// Reading one news item: the whole file at once, split into its CR LF lines,
// and the checks on the headline and the line lengths.
#ifndef ORVO_GENERATOR_NEWS_ITEM_H_
#define ORVO_GENERATOR_NEWS_ITEM_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/run_state.h"
#include "services/dos.h"

inline constexpr size_t kItemSizeLimit = 15000;
inline constexpr size_t kHeadlineLimit = 30;
inline constexpr size_t kColumnWidth = 63;

// Fills `lines` with the lines of an item, reusing their storage from the
// item before: each line ends at a CR LF pair, lone CRs and LFs inside a line
// are dropped, bytes after the last pair form no line.
void SplitItemLines(std::string_view bytes, std::vector<std::string>* lines);

// Reads item run.bulletinNumber into run.itemLines; error 8, 9 or 10.
int ReadNewsItem(RunState& run, Dos& dos);

// 0, or 11 (headline too long), 12 (no headline, also for an item without
// any line) or 13 (a body line too long).
int ValidateNewsItem(const std::vector<std::string>& lines);

#endif  // ORVO_GENERATOR_NEWS_ITEM_H_
