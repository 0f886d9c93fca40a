#include "generator/news_item.h"

#include <algorithm>

#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "generator/item_charset.h"
#include "generator/item_lines.h"

void DecodeItemLines(std::string_view bytes, const ItemOptions& options, std::string* text,
                     std::vector<std::string>* lines, std::vector<std::string>* spare,
                     ItemCharset* readAs) {
  SplitItemLines(
      ItemTextInCp437(CutAtEndOfFileMark(bytes), options.charset, options.fallback, text, readAs),
      lines, spare);
  CutBlankOverhang(lines, kHeadlineLimit, kColumnWidth);
  if (options.wrap) WrapLongLines(lines, kColumnWidth);
}

std::string ItemFileName(const RunSettings& settings, const NewsItems& news, int rank) {
  return settings.Text(kInputPath) + news.names[rank - 1];
}

namespace {

// Opens item `rank` and gives its length.
DosStatus OpenNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos, int rank,
                       DosHandle* handle, uint32_t* length) {
  if (news.inFolder) {
    return DosOpenInFolder(dos, news.folder, news.names[rank - 1], handle, length);
  }
  const DosStatus status =
      DosOpen(dos, ItemFileName(settings, news, rank), kDosRead, kDosShareCompatible, handle);
  if (status == 0) *length = DosFileLength(dos, *handle);
  return status;
}

// Whether item `rank`'s full name is one the services take whole, without
// building it.
bool ItemNameFits(const RunSettings& settings, const NewsItems& news, int rank) {
  const std::string& path = settings.Text(kInputPath);
  return path.size() + news.names[rank - 1].size() <= kDosNameLimit &&
         path.find('\0') == std::string::npos;
}

}  // namespace

DosStatus DeleteNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos, int rank) {
  if (news.inFolder) return DosDeleteInFolder(dos, news.folder, news.names[rank - 1]);
  return DosDelete(dos, ItemFileName(settings, news, rank));
}

DosStatus CheckDeleteNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos,
                              int rank) {
  if (news.inFolder) return DosCheckDeleteInFolder(dos, news.folder, news.names[rank - 1]);
  return DosCheckDelete(dos, ItemFileName(settings, news, rank));
}

RunError ReadNewsItem(CurrentItem& item, const NewsItems& news, const RunSettings& settings,
                      Dos& dos) {
  DosHandle handle = 0;
  uint32_t length = 0;
  if (!ItemNameFits(settings, news, item.number) ||
      OpenNewsItem(settings, news, dos, item.number, &handle, &length) != 0) {
    item.problem = {RunError::kItemOpenFailed, 0, 0, 0};
    return RunError::kItemOpenFailed;
  }
  if (length > kItemSizeLimit) {
    DosClose(dos, handle);
    item.problem = {RunError::kItemTooLarge, 0, length, kItemSizeLimit};
    return RunError::kItemTooLarge;
  }
  std::string& buffer = item.buffer;
  buffer.resize(length);
  size_t bytesRead = 0;
  DosStatus status = 0;
  DosReadBlock(dos, handle, buffer, 1, length, &bytesRead, &status);
  DosClose(dos, handle);
  if (status > 0) {
    item.problem = {RunError::kItemReadFailed, 0, 0, 0};
    return RunError::kItemReadFailed;
  }
  // A short read keeps what arrived.
  buffer.resize(std::min<size_t>(bytesRead, length));
  DecodeItemLines(buffer, item.options, &item.text, &item.lines, &item.lineSpare, &item.readAs);
  return RunError::kNone;
}

void ForEachItemProblem(const std::vector<std::string>& lines,
                        const std::function<bool(const ItemProblem&)>& found) {
  if (lines.empty() || lines.front().empty()) {
    if (!found({RunError::kNoHeadline, 1, 0, 0})) return;
  } else if (lines.front().size() > kHeadlineLimit) {
    if (!found({RunError::kHeadlineTooLong, 1, lines.front().size(), kHeadlineLimit})) return;
  }
  for (size_t j = 1; j < lines.size(); ++j) {
    if (lines[j].size() <= kColumnWidth) continue;
    const int line = static_cast<int>(j + 1);
    if (!found({RunError::kBodyLineTooLong, line, lines[j].size(), kColumnWidth})) return;
  }
}

RunError ValidateNewsItem(const std::vector<std::string>& lines, ItemProblem* problem) {
  ItemProblem first;
  ForEachItemProblem(lines, [&first](const ItemProblem& p) {
    first = p;
    return false;
  });
  if (problem != nullptr) *problem = first;
  return first.code;
}
