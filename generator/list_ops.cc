#include "generator/list_ops.h"

#include <algorithm>
#include <utility>

#include "dos/dos_path.h"

namespace {

signed char SortByte(char c, int mode) {
  if (mode == 0) c = AsciiUpper(c);
  return static_cast<signed char>(c);
}

struct SortRange {
  int low;
  int high;
};

// The index array seen 1-based, with keys looked up through it.
class IndexView {
 public:
  IndexView(const std::vector<std::string>& keys, std::vector<int32_t>& index, int mode)
      : keys_(keys), index_(index), mode_(mode) {}
  const std::string& Key(int position) const { return keys_[index_[position - 1] - 1]; }
  bool Greater(int a, int b) const { return CompareSortKeys(Key(a), Key(b), mode_) > 0; }
  void Swap(int a, int b) { std::swap(index_[a - 1], index_[b - 1]); }
  int Compare(const std::string& a, const std::string& b) const {
    return CompareSortKeys(a, b, mode_);
  }

 private:
  const std::vector<std::string>& keys_;
  std::vector<int32_t>& index_;
  int mode_;
};

// Partitions range around the entry at its middle (after a median of three);
// returns the two parts as (low, H) and (L, high).
std::pair<SortRange, SortRange> Partition(IndexView& view, SortRange range) {
  int low = range.low, high = range.high;
  int left = low, right = high, middle = (low + high) / 2;
  if (view.Greater(middle, right)) view.Swap(middle, right);
  if (view.Greater(left, right)) view.Swap(left, right);
  if (view.Greater(left, middle)) view.Swap(left, middle);
  for (;;) {
    const std::string& pivot = view.Key(middle);  // keys never move
    while (view.Compare(view.Key(left), pivot) < 0) ++left;
    while (view.Compare(view.Key(right), pivot) > 0) --right;
    if (right < left) break;
    view.Swap(left, right);
    if (middle == left) {
      middle = right;
    } else if (middle == right) {
      middle = left;
    }
    ++left;
    --right;
    if (right < left) break;
  }
  return {{low, right}, {left, high}};
}

}  // namespace

void ReverseInts(std::vector<int32_t>& values, size_t count) {
  count = std::min(count, values.size());
  std::reverse(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

int CompareSortKeys(const std::string& a, const std::string& b, int mode) {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    signed char x = SortByte(a[i], mode), y = SortByte(b[i], mode);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void IndexSortString(const std::vector<std::string>& keys, std::vector<int32_t>& index, int mode) {
  IndexView view(keys, index, mode);
  std::vector<SortRange> stack{{1, static_cast<int>(index.size())}};
  while (!stack.empty()) {
    SortRange top = stack.back();
    if (top.high <= top.low) {
      stack.pop_back();
      continue;
    }
    auto [leftPart, rightPart] = Partition(view, top);
    int leftSize = std::max(0, leftPart.high - leftPart.low);
    int rightSize = std::max(0, rightPart.high - rightPart.low);
    bool rightLarger = rightSize >= leftSize;
    stack.back() = rightLarger ? rightPart : leftPart;
    stack.push_back(rightLarger ? leftPart : rightPart);
  }
}
