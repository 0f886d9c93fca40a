#include "generator/news_item.h"

#include <algorithm>

#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "generator/item_charset.h"
#include "generator/item_lines.h"
#include "generator/pipe_markup.h"

namespace {

void TakeMarkup(ItemLines* lines, std::vector<LineMarks>* marks) {
  std::vector<std::string_view>& views = lines->views;
  marks->resize(views.size());
  for (size_t j = 0; j < views.size(); ++j) {
    (*marks)[j].clear();
    if (views[j].find('|') == std::string_view::npos) continue;
    std::string line(views[j]);
    TakePipeCodes(&line, &(*marks)[j]);
    views[j] = lines->Own(std::move(line));
  }
}

void FindSigils(Board board, const std::vector<std::string_view>& lines,
                std::vector<LineSigils>* sigils) {
  sigils->resize(lines.size());
  for (size_t j = 0; j < lines.size(); ++j) {
    (*sigils)[j].clear();
    FindCodeSigils(board, lines[j], &(*sigils)[j]);
  }
}

}  // namespace

void DecodeItem(std::string_view bytes, const ItemOptions& options, std::string* text,
                ItemLines* lines, std::vector<std::string_view>* foldScratch, ItemCharset* readAs,
                const ItemFindings& findings) {
  SplitItemLines(
      ItemTextInCp437(CutAtEndOfFileMark(bytes), options.charset, options.fallback, text, readAs),
      lines, findings.controls);
  std::vector<LineMarks> localMarks;
  std::vector<LineMarks>* marks = findings.marks != nullptr ? findings.marks : &localMarks;
  marks->clear();
  if (options.pipeMarkup) TakeMarkup(lines, marks);
  CutBlankOverhang(&lines->views, kHeadlineLimit, kColumnWidth, lines->longest);
  if (options.wrap) WrapLongLines(&lines->views, kColumnWidth, marks, foldScratch);
  if (findings.sigils != nullptr) {
    findings.sigils->clear();
    if (options.board != Board::kGeneric) FindSigils(options.board, lines->views, findings.sigils);
  }
}

void DecodeItemLines(std::string_view bytes, const ItemOptions& options, std::string* text,
                     std::vector<std::string>* lines, ItemCharset* readAs) {
  ItemLines views;
  std::vector<std::string_view> scratch;
  DecodeItem(bytes, options, text, &views, &scratch, readAs);
  lines->assign(views.views.begin(), views.views.end());
}

std::string ItemFileName(const RunSettings& settings, const NewsItems& news, int rank) {
  return settings.Text(kInputPath) + news.names[rank - 1];
}

namespace {

// Opens item `rank` and gives its length.
DosStatus OpenNewsItem(const RunSettings& settings, const NewsItems& news, Dos& dos, int rank,
                       DosHandle* handle, uint64_t* length) {
  if (news.inFolder) {
    return DosOpenInFolder(dos, news.folder, news.names[rank - 1], handle, length);
  }
  const DosStatus status = DosOpen(dos, ItemFileName(settings, news, rank), kDosRead, handle);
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

Failure ItemFailure(Failure problem, const RunSettings& settings, const NewsItems& news, int rank) {
  problem.file = ItemFileName(settings, news, rank);
  problem.detail = news.names[rank - 1];
  return problem;
}

namespace {

// Item `rank`'s file could not be opened or read (`code`): the host's
// reason is the DOS error's.
Failure ItemFileFailure(RunError code, const RunSettings& settings, const NewsItems& news, int rank,
                        const Dos& dos) {
  return ItemFailure(FileFailure(code, dos, ItemFileName(settings, news, rank)), settings, news,
                     rank);
}

// How reading an item as the listing found it went.
enum class ListedRead {
  kRead,        // the bytes are in the buffer
  kOpenFailed,  // as DosOpen fails
  kReadFailed,  // as DosReadBlock fails
  kNotRead,     // too large, or longer than listed: read by its length now
};

// Reads item `rank` as the listing found it into `buffer`, `*length`
// bytes: by one read that asks for a byte more than its listed length, so
// that the system calls are an open, a read and a close, the fewest there
// are. What arrives is the item, as a short read's bytes are; an item that
// arrives longer than listed, changed since, is left to be read by its
// length now.
ListedRead ReadListedItem(const NewsItems& news, int rank, Dos& dos, std::string& buffer,
                          size_t* length) {
  const uint64_t listed = news.listedSizes[rank - 1];
  if (listed > kItemSizeLimit) return ListedRead::kNotRead;
  DosHandle handle = 0;
  if (DosOpenListedInFolder(dos, news.folder, news.names[rank - 1], &handle) != 0) {
    return ListedRead::kOpenFailed;
  }
  if (buffer.size() < listed + 1) buffer.resize(listed + 1);
  const ssize_t got = DosReadOnce(dos, handle, buffer.data(), listed + 1);
  DosClose(dos, handle);
  if (got < 0) return ListedRead::kReadFailed;
  *length = static_cast<size_t>(got);
  return *length <= listed ? ListedRead::kRead : ListedRead::kNotRead;
}

// Reads item `rank` by the length its open file has now, into `buffer`,
// `*length` bytes; a short read keeps what arrived.
Failure ReadItemByLength(const NewsItems& news, int rank, const RunSettings& settings, Dos& dos,
                         std::string& buffer, size_t* length) {
  DosHandle handle = 0;
  uint64_t size = 0;
  if (OpenNewsItem(settings, news, dos, rank, &handle, &size) != 0) {
    return ItemFileFailure(RunError::kItemOpenFailed, settings, news, rank, dos);
  }
  if (size > kItemSizeLimit) {
    DosClose(dos, handle);
    return ItemFailure({.code = RunError::kItemTooLarge,
                        .found = static_cast<size_t>(size),
                        .limit = kItemSizeLimit},
                       settings, news, rank);
  }
  size_t bytesRead = 0;
  DosStatus status = 0;
  DosReadBlock(dos, handle, buffer, size, &bytesRead, &status);
  DosClose(dos, handle);
  if (status > 0) return ItemFileFailure(RunError::kItemReadFailed, settings, news, rank, dos);
  *length = std::min<size_t>(bytesRead, size);
  return {};
}

}  // namespace

Failure ReadNewsItem(CurrentItem& item, const NewsItems& news, const RunSettings& settings,
                     Dos& dos) {
  const int rank = item.number;
  if (!ItemNameFits(settings, news, rank)) {
    return ItemFileFailure(RunError::kItemOpenFailed, settings, news, rank, dos);
  }
  // The buffer only grows: each item is read over the one before, with
  // no zero fill of its whole length.
  ListedRead listed = ListedRead::kNotRead;
  size_t length = 0;
  if (news.inFolder && static_cast<size_t>(rank) <= news.listedSizes.size()) {
    listed = ReadListedItem(news, rank, dos, item.buffer, &length);
  }
  if (listed == ListedRead::kOpenFailed || listed == ListedRead::kReadFailed) {
    const bool open = listed == ListedRead::kOpenFailed;
    return ItemFileFailure(open ? RunError::kItemOpenFailed : RunError::kItemReadFailed, settings,
                           news, rank, dos);
  }
  if (listed == ListedRead::kNotRead) {
    if (Failure failure = ReadItemByLength(news, rank, settings, dos, item.buffer, &length);
        failure.Failed()) {
      return failure;
    }
  }
  item.bytes = std::string_view(item.buffer).substr(0, length);
  DecodeItem(item.bytes, item.options, &item.text, &item.lineStore, &item.foldScratch, &item.readAs,
             {&item.marks, &item.sigils, &item.controls});
  return {};
}

void ForEachItemProblem(std::span<const std::string_view> lines,
                        const std::function<bool(const Failure&)>& found, size_t longest) {
  if (lines.empty() || lines.front().empty()) {
    if (!found({.code = RunError::kNoHeadline, .line = 1})) return;
  } else if (lines.front().size() > kHeadlineLimit) {
    if (!found({.code = RunError::kHeadlineTooLong,
                .line = 1,
                .found = lines.front().size(),
                .limit = kHeadlineLimit})) {
      return;
    }
  }
  if (lines.size() <= 1 || longest <= kColumnWidth) return;
  // A search for the lines too long first: the loop that builds a
  // failure's report stays out of the way of the lines that fit.
  auto tooLong = [](std::string_view text) { return text.size() > kColumnWidth; };
  for (auto at = std::find_if(lines.begin() + 1, lines.end(), tooLong); at != lines.end();
       at = std::find_if(at + 1, lines.end(), tooLong)) {
    if (!found({.code = RunError::kBodyLineTooLong,
                .line = static_cast<int>(at - lines.begin() + 1),
                .found = at->size(),
                .limit = kColumnWidth})) {
      return;
    }
  }
}

void ForEachItemProblem(const std::vector<std::string>& lines,
                        const std::function<bool(const Failure&)>& found) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  ForEachItemProblem(views, found);
}

Failure ValidateNewsItem(const std::vector<std::string>& lines) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  return ValidateNewsItem(views);
}

Failure ValidateNewsItem(std::span<const std::string_view> lines, size_t longest) {
  Failure first;
  ForEachItemProblem(
      lines,
      [&first](const Failure& problem) {
        first = problem;
        return false;
      },
      longest);
  return first;
}

Failure CheckNewsItem(const CurrentItem& item, const NewsItems& news, const RunSettings& settings) {
  Failure failure = ValidateNewsItem(item.Lines(), item.lineStore.longest);
  if (!failure.Failed()) return failure;
  return ItemFailure(std::move(failure), settings, news, item.number);
}
