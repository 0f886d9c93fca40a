#include "generator/news_discovery.h"

#include "dos/dos_file.h"
#include "dos/dos_find.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "dos/dos_stamp.h"
#include "generator/list_ops.h"
#include "generator/news_item.h"

namespace {

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

// Whether `path` + a found name is that name in the folder `path` names: an
// empty path, one ending in a separator, or a drive alone. Any other joins
// part of a name to each item, which DOS resolves afresh.
bool NamesAFolderWhole(const std::string& path) {
  if (path.empty() || path.back() == '\\' || path.back() == '/') return true;
  return path.size() == 2 && path[1] == ':' && DriveIndex(path[0]) >= 0;
}

struct ItemListing {
  std::vector<std::string> names, keys, labels;
};

// The matching items of the folder, in one pass.
ItemListing ListMatches(const std::vector<DosFoundEntry>& entries) {
  ItemListing listing;
  for (const DosFoundEntry& entry : entries) {
    DosDate date = DecodeDosDate(entry.date);
    listing.names.push_back(entry.name);
    listing.keys.push_back(ItemSortKey(date, DecodeDosTime(entry.time)));
    listing.labels.push_back(ItemDateLabel(date));
  }
  return listing;
}

// Sorts the listing by date stamp and keeps its names and date labels in
// `news`, newest first.
void KeepNewestFirst(ItemListing& listing, NewsItems& news) {
  const int n = static_cast<int>(listing.names.size());
  std::vector<int32_t> index(n);
  for (int k = 0; k < n; ++k) index[k] = k + 1;
  IndexSortString(listing.keys, index, 0);
  ReverseInts(index, index.size());
  news.names.clear();
  news.dateText.clear();
  for (int32_t item : index) {
    news.names.push_back(std::move(listing.names[item - 1]));
    news.dateText.push_back(std::move(listing.labels[item - 1]));
  }
  news.filesFound = n;
}

}  // namespace

std::string ItemSortKey(DosDate date, DosTime time) {
  return std::to_string(date.year) + TwoDigits(date.month) + TwoDigits(date.day) +
         TwoDigits(time.hours) + TwoDigits(time.minutes) + TwoDigits(time.seconds);
}

std::string ItemPattern(const RunSettings& settings) {
  return "*." + settings.Text(kInputExtension);
}

std::string ItemDateLabel(DosDate date) {
  return "Dated " + TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" +
         std::to_string(date.year);
}

RunError FindNewsItems(NewsItems& news, const RunSettings& settings, Dos& dos, Console& console) {
  const std::string& inputPath = settings.Text(kInputPath);
  const std::string pattern = inputPath + ItemPattern(settings);
  const std::string_view cut = CutDosName(pattern, kDosNameLimit);
  const size_t leafStart = cut.find_last_of("\\/:") + 1;  // npos + 1 is 0
  if (cut.empty() || DosOpenFolder(dos, cut.substr(0, leafStart), &news.folder) != 0) {
    return RunError::kNoNewsItems;
  }
  news.inFolder =
      news.folder.fd >= 0 && leafStart == inputPath.size() && NamesAFolderWhole(inputPath);
  ItemListing listing = ListMatches(DosListFolder(news.folder, cut.substr(leafStart)));
  const int n = static_cast<int>(listing.names.size());
  if (n == 0) return RunError::kNoNewsItems;
  ConsoleLine(console, "There were " + std::to_string(n) + " files found meeting criteria.");
  KeepNewestFirst(listing, news);
  ConsoleLine(console, "Files sucessfully sorted.");
  return RunError::kNone;
}

namespace {

// Calls `each` for every item ranked after BulletinCount, oldest last;
// stops at the first it returns false for, with that item's name in
// `failure` and kItemDeleteFailed.
template <typename Each>
RunError ForEachSurplusItem(RunFailure& failure, const NewsItems& news, const RunSettings& settings,
                            Each each) {
  for (int k = settings.Number(kBulletinCount) + 1; k <= news.filesFound; ++k) {
    const std::string name = ItemFileName(settings, news, k);
    if (!FitsDosName(name) || !each(k)) {
      failure.failedName = name;
      return RunError::kItemDeleteFailed;
    }
  }
  return RunError::kNone;
}

}  // namespace

RunError CheckSurplusItems(RunFailure& failure, const NewsItems& news, const RunSettings& settings,
                           Dos& dos) {
  return ForEachSurplusItem(failure, news, settings, [&](int rank) {
    return CheckDeleteNewsItem(settings, news, dos, rank) == 0;
  });
}

RunError DeleteSurplusItems(RunFailure& failure, const NewsItems& news, const RunSettings& settings,
                            Dos& dos, Console& console) {
  int deleted = 0;
  const RunError error = ForEachSurplusItem(failure, news, settings, [&](int rank) {
    if (DeleteNewsItem(settings, news, dos, rank) != 0) return false;
    ++deleted;
    return true;
  });
  if (error == RunError::kNone) {
    ConsoleLine(console, "There were " + std::to_string(deleted) + " old files deleted.");
  }
  return error;
}
