#include "generator/news_discovery.h"

#include <algorithm>
#include <vector>

#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "dos/dos_stamp.h"
#include "dos/dos_wildcard.h"
#include "generator/news_item.h"

namespace {

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

// Whether `path` + a found name is that name in the folder `path` names: an
// empty path, one ending in a separator, or a drive alone. Any other joins
// part of a name to each item, which the file services resolve afresh.
bool NamesAFolderWhole(const std::string& path) {
  if (path.empty() || path.back() == '\\' || path.back() == '/') return true;
  return path.size() == 2 && path[1] == ':' && DriveIndex(path[0]) >= 0;
}

// Whether item `a` goes before item `b`: the newer first, to the
// nanosecond; of equal times the name first in byte order.
bool ComesBefore(const DosFoundEntry& a, const DosFoundEntry& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
  if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
  return a.name < b.name;
}

// Orders the entries newest first and keeps their names in `news`, with the
// date labels of the first `labelled` (only bulletins show them).
void KeepNewestFirst(std::vector<DosFoundEntry>& entries, size_t labelled, NewsItems& news) {
  std::sort(entries.begin(), entries.end(), ComesBefore);
  news.names.clear();
  news.dateText.clear();
  for (DosFoundEntry& entry : entries) {
    if (news.dateText.size() < labelled)
      news.dateText.push_back(ItemDateLabel(DecodeDosDate(entry.date)));
    news.names.push_back(std::move(entry.name));
  }
  news.filesFound = static_cast<int>(entries.size());
}

}  // namespace

std::string ItemPattern(const RunSettings& settings) {
  return "*." + settings.Text(kInputExtension);
}

std::string ItemDateLabel(DosDate date) {
  return "Dated " + TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" +
         std::to_string(date.year);
}

Failure FindNewsItems(NewsItems& news, const RunSettings& settings, Dos& dos, Console& console) {
  const std::string& inputPath = settings.Text(kInputPath);
  const std::string pattern = inputPath + ItemPattern(settings);
  const std::string_view cut = CutDosName(pattern, kDosNameLimit);
  const size_t leafStart = cut.find_last_of("\\/:") + 1;  // npos + 1 is 0
  auto none = [&pattern] { return Failure{.code = RunError::kNoNewsItems, .file = pattern}; };
  if (cut.empty() || DosOpenFolder(dos, cut.substr(0, leafStart), &news.folder) != 0) {
    return none();
  }
  news.inFolder =
      news.folder.fd >= 0 && leafStart == inputPath.size() && NamesAFolderWhole(inputPath);
  news.pattern = std::string(cut.substr(leafStart));
  std::vector<DosFoundEntry> entries = DosListFolder(news.folder, news.pattern);
  if (entries.empty()) return none();
  ConsoleLine(console,
              "There were " + std::to_string(entries.size()) + " files found meeting criteria.");
  KeepNewestFirst(entries, std::max(0, static_cast<int>(settings.Number(kBulletinCount))), news);
  ConsoleLine(console, "Files sucessfully sorted.");
  return {};
}

namespace {

// Calls `each` for every item ranked after BulletinCount, oldest last;
// stops at the first it returns false for, with kItemDeleteFailed.
template <typename Each>
Failure ForEachSurplusItem(const NewsItems& news, const RunSettings& settings, const Dos& dos,
                           Each each) {
  for (int k = settings.Number(kBulletinCount) + 1; k <= news.filesFound; ++k) {
    std::string name = ItemFileName(settings, news, k);
    if (!FitsDosName(name) || !each(k)) {
      return FileFailure(RunError::kItemDeleteFailed, dos, std::move(name));
    }
  }
  return {};
}

}  // namespace

Failure CheckSurplusItems(const NewsItems& news, const RunSettings& settings, Dos& dos) {
  return ForEachSurplusItem(news, settings, dos, [&](int rank) {
    return CheckDeleteNewsItem(settings, news, dos, rank) == 0;
  });
}

Failure DeleteSurplusItems(const NewsItems& news, const RunSettings& settings, Dos& dos,
                           Console& console) {
  int deleted = 0;
  Failure failure = ForEachSurplusItem(news, settings, dos, [&](int rank) {
    if (DeleteNewsItem(settings, news, dos, rank) != 0) return false;
    ++deleted;
    return true;
  });
  if (!failure.Failed()) {
    ConsoleLine(console, "There were " + std::to_string(deleted) + " old files deleted.");
  }
  return failure;
}
