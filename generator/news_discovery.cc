#include "generator/news_discovery.h"

#include "generator/news_item.h"
#include "services/dos_file.h"
#include "services/dos_find.h"
#include "services/dos_path.h"
#include "services/list_ops.h"

namespace {

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

int CountMatches(Dos& dos, const std::string& pattern) {
  int count = 0;
  for (DosStatus status = DosFindFirst(dos, pattern, 0); status == 0; status = DosFindNext(dos)) {
    ++count;
  }
  return count;
}

struct ItemListing {
  std::vector<std::string> names, keys, labels;
};

ItemListing ListMatches(Dos& dos, const std::string& pattern) {
  ItemListing listing;
  for (DosStatus status = DosFindFirst(dos, pattern, 0); status == 0; status = DosFindNext(dos)) {
    DosDate date = FoundDate(dos);
    listing.names.push_back(FoundName(dos));
    listing.keys.push_back(ItemSortKey(date, FoundTime(dos)));
    listing.labels.push_back(ItemDateLabel(date));
  }
  return listing;
}

}  // namespace

std::string ItemSortKey(DosDate date, DosTime time) {
  return std::to_string(date.year) + TwoDigits(date.month) + TwoDigits(date.day) +
         TwoDigits(time.hours) + TwoDigits(time.minutes) + TwoDigits(time.seconds);
}

std::string ItemDateLabel(DosDate date) {
  return "Dated " + TwoDigits(date.month) + "-" + TwoDigits(date.day) + "-" +
         std::to_string(date.year);
}

int FindNewsItems(RunState& run, Dos& dos, Console& console) {
  std::string pattern = run.settings.inputPath + run.settings.itemPattern;
  int counted = CountMatches(dos, pattern);
  if (counted == 0) return 4;
  ConsoleLine(console, "There were " + std::to_string(counted) + " files found meeting criteria.");

  // The listing decides: should the directory change between the passes,
  // the lists and the count still agree.
  ItemListing listing = ListMatches(dos, pattern);
  int n = static_cast<int>(listing.names.size());
  if (n == 0) return 4;
  std::vector<int32_t> index(n);
  for (int k = 0; k < n; ++k) index[k] = k + 1;
  IndexSortString(listing.keys, index, 0);
  ReverseInts(index, index.size());
  run.itemNames.clear();
  run.itemDateText.clear();
  for (int32_t item : index) {
    run.itemNames.push_back(std::move(listing.names[item - 1]));
    run.itemDateText.push_back(std::move(listing.labels[item - 1]));
  }
  run.filesFound = n;
  ConsoleLine(console, "Files sucessfully sorted.");
  return 0;
}

int DeleteSurplusItems(RunState& run, Dos& dos, Console& console) {
  int deleted = 0;
  for (int k = run.settings.bulletinCount + 1; k <= run.filesFound; ++k) {
    const std::string name = ItemFileName(run, k);
    if (!FitsDosName(name) || DosDelete(dos, name) != 0) {
      run.failedName = name;
      return 7;
    }
    ++deleted;
  }
  ConsoleLine(console, "There were " + std::to_string(deleted) + " old files deleted.");
  return 0;
}
