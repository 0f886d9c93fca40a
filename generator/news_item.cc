#include "generator/news_item.h"

#include <algorithm>

#include "generator/item_charset.h"
#include "generator/item_lines.h"
#include "services/dos_file.h"
#include "services/dos_folder.h"
#include "services/dos_path.h"

void DecodeItemLines(std::string_view bytes, const ItemOptions& options, std::string* text,
                     std::vector<std::string>* lines, std::vector<std::string>* spare) {
  SplitItemLines(ItemTextInCp437(CutAtEndOfFileMark(bytes), options.charset, text), lines, spare);
  if (options.wrap) WrapLongLines(lines, kColumnWidth);
}

std::string ItemFileName(const RunState& run, int rank) {
  return run.settings.inputPath + run.itemNames[rank - 1];
}

namespace {

// Whether item names join the input path as leaves of the folder it names:
// only an input path that ends in a separator (or is empty) does. Any other
// joins part of a name to each item, which DOS resolves afresh.
bool ItemsAreLeaves(const RunState& run) {
  const std::string& path = run.settings.inputPath;
  return run.inputFolder.fd >= 0 &&
         (path.empty() || path.back() == '\\' || path.back() == '/' || path.back() == ':');
}

DosStatus OpenNewsItem(const RunState& run, Dos& dos, int rank, DosHandle* handle) {
  if (ItemsAreLeaves(run))
    return DosOpenInFolder(dos, run.inputFolder, run.itemNames[rank - 1], handle);
  return DosOpen(dos, ItemFileName(run, rank), 0, 0, handle);
}

}  // namespace

DosStatus DeleteNewsItem(const RunState& run, Dos& dos, int rank) {
  if (ItemsAreLeaves(run)) return DosDeleteInFolder(dos, run.inputFolder, run.itemNames[rank - 1]);
  return DosDelete(dos, ItemFileName(run, rank));
}

namespace {

// Whether item `rank`'s full name is one the services take whole, without
// building it.
bool ItemNameFits(const RunState& run, int rank) {
  const std::string& path = run.settings.inputPath;
  return path.size() + run.itemNames[rank - 1].size() <= kDosNameLimit &&
         path.find('\0') == std::string::npos;
}

}  // namespace

int ReadNewsItem(RunState& run, Dos& dos) {
  DosHandle handle = 0;
  if (!ItemNameFits(run, run.bulletinNumber) ||
      OpenNewsItem(run, dos, run.bulletinNumber, &handle) != 0) {
    run.itemProblem = {8, 0, 0, 0};
    return 8;
  }
  // One read of one byte more than an item may hold tells whether it holds more.
  std::string& buffer = run.itemBuffer;
  buffer.resize(kItemSizeLimit + 1);
  size_t bytesRead = 0;
  DosStatus status = 0;
  DosReadBlock(dos, handle, buffer, 1, kItemSizeLimit + 1, &bytesRead, &status);
  if (status <= 0 && bytesRead > kItemSizeLimit) {
    const uint32_t length = DosFileLength(dos, handle);
    DosClose(dos, handle);
    run.itemProblem = {9, 0, std::max<size_t>(length, bytesRead), kItemSizeLimit};
    return 9;
  }
  DosClose(dos, handle);
  if (status > 0) {
    run.itemProblem = {10, 0, 0, 0};
    return 10;
  }
  DecodeItemLines(std::string_view(buffer).substr(0, bytesRead), run.itemOptions, &run.itemText,
                  &run.itemLines, &run.itemLineSpare);
  return 0;
}

void ForEachItemProblem(const std::vector<std::string>& lines,
                        const std::function<bool(const ItemProblem&)>& found) {
  if (lines.empty() || lines.front().empty()) {
    if (!found({12, 1, 0, 0})) return;
  } else if (lines.front().size() > kHeadlineLimit) {
    if (!found({11, 1, lines.front().size(), kHeadlineLimit})) return;
  }
  for (size_t j = 1; j < lines.size(); ++j) {
    if (lines[j].size() <= kColumnWidth) continue;
    if (!found({13, static_cast<int>(j + 1), lines[j].size(), kColumnWidth})) return;
  }
}

int ValidateNewsItem(const std::vector<std::string>& lines, ItemProblem* problem) {
  ItemProblem first;
  ForEachItemProblem(lines, [&first](const ItemProblem& p) {
    first = p;
    return false;
  });
  if (problem != nullptr) *problem = first;
  return first.code;
}
