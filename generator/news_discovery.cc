#include "generator/news_discovery.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "dos/dos_stamp.h"
#include "dos/dos_wildcard.h"
#include "generator/news_item.h"

namespace {

// Appends `value`, with a 0 before it when `twoDigits` and below 10.
void AppendNumber(std::string& text, int value, bool twoDigits) {
  char digits[16];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  if (twoDigits && value < 10) text += '0';
  text.append(digits, static_cast<size_t>(end - digits));
}

// Whether `path` + a found name is that name in the folder `path` names: an
// empty path, one ending in a separator, or a drive alone. Any other joins
// part of a name to each item, which the file services resolve afresh.
bool NamesAFolderWhole(const std::string& path) {
  if (path.empty() || path.back() == '\\' || path.back() == '/') return true;
  return path.size() == 2 && path[1] == ':' && DriveIndex(path[0]) >= 0;
}

// An entry's place in the order: its time as one integer (nanoseconds
// since 1970 fit 64 bits until 2262), then its index for the name. Sorting
// these small keys, not the entries with their names, and the folder's
// listing left unsorted by name, took the sort from 3,500 instructions an
// item to a fraction.
struct SortKey {
  int64_t time;
  uint32_t index;
};

// Orders the entries newest first, to the nanosecond, of equal times the
// name first in byte order, and keeps their names in `news`, with the date
// labels of the first `labelled` (only bulletins show them).
void KeepNewestFirst(std::vector<DosFoundEntry>& entries, size_t labelled, NewsItems& news) {
  std::vector<SortKey> keys(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    const timespec& t = entries[k].modified;
    keys[k] = {static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec, static_cast<uint32_t>(k)};
  }
  std::sort(keys.begin(), keys.end(), [&entries](const SortKey& a, const SortKey& b) {
    if (a.time != b.time) return a.time > b.time;
    return entries[a.index].name < entries[b.index].name;
  });
  news.names.clear();
  news.names.reserve(keys.size());
  news.dateText.clear();
  news.listedSizes.clear();
  news.listedTimes.clear();
  for (const SortKey& key : keys) {
    DosFoundEntry& entry = entries[key.index];
    if (news.dateText.size() < labelled) {
      news.dateText.push_back(
          ItemDateLabel(DecodeDosDate(DosStampFromTime(entry.modified.tv_sec).date)));
      news.listedSizes.push_back(entry.size);
      news.listedTimes.push_back(key.time);
    }
    news.names.push_back(std::move(entry.name));
  }
  news.filesFound = static_cast<int>(entries.size());
}

}  // namespace

std::string ItemPattern(const RunSettings& settings) {
  return "*." + settings.Text(kInputExtension);
}

std::string ItemDateLabel(DosDate date) {
  // Into one string of room enough: joining strings made for each number
  // took 796 instructions a label, this 565.
  std::string label;
  label.reserve(32);
  label += "Dated ";
  AppendNumber(label, date.month, true);
  label += '-';
  AppendNumber(label, date.day, true);
  label += '-';
  AppendNumber(label, date.year, false);
  return label;
}

Failure FindNewsItems(NewsItems& news, const RunSettings& settings, Dos& dos, Console& console) {
  const std::string& inputPath = settings.Text(kInputPath);
  const std::string pattern = inputPath + ItemPattern(settings);
  const std::string_view cut = CutDosName(pattern, kDosNameLimit);
  const size_t leafStart = cut.find_last_of("\\/:") + 1;  // npos + 1 is 0
  auto none = [&pattern] { return Failure{.code = RunError::kNoNewsItems, .file = pattern}; };
  if (cut.empty()) return none();
  if (DosOpenFolder(dos, cut.substr(0, leafStart), &news.folder) != 0) {
    if (dos.lastError != kDosForeignLink) return none();
    Failure refused = FileFailure(RunError::kNoNewsItems, dos, pattern);
    refused.kind = FailureCase::kFolderRefused;
    return refused;
  }
  news.inFolder =
      news.folder.fd >= 0 && leafStart == inputPath.size() && NamesAFolderWhole(inputPath);
  news.pattern = std::string(cut.substr(leafStart));
  std::vector<DosFoundEntry> entries = DosListFolder(news.folder, news.pattern, false);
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
