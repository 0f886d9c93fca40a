// A file's bytes waiting to be written, and where its steps end: raw
// storage with a used length.
// Appending is a bounds check and a copy; a std::string's append cost a
// fifth of a run's instructions.
#ifndef ORVO_GENERATOR_PENDING_BYTES_H_
#define ORVO_GENERATOR_PENDING_BYTES_H_

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class PendingBytes {
 public:
  // Room for `bytes` without growing.
  void Reserve(size_t bytes) {
    if (bytes > capacity_) Grow(bytes);
  }
  // `n` more bytes at the end, for the caller to fill.
  char* Extend(size_t n) {
    if (used_ + n > capacity_) Grow(used_ + n);
    char* at = data_.get() + used_;
    used_ += n;
    return at;
  }
  void Append(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
  }
  // Drops the bytes from `size` on.
  void CutTo(size_t size) { used_ = size < used_ ? size : used_; }
  void Clear() { used_ = 0; }

  size_t Size() const { return used_; }
  char operator[](size_t i) const { return data_[i]; }
  std::string_view View() const { return {data_.get(), used_}; }

 private:
  void Grow(size_t needed) {
    size_t capacity = capacity_ == 0 ? 4096 : capacity_;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (used_ > 0) std::memcpy(grown.get(), data_.get(), used_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// The page break lines: one after every `every` lines (0: none), the next
// after `until` more.
struct PageCountdown {
  int every = 0;
  int until = 0;
  bool Next() {
    if (every == 0 || --until > 0) return false;
    until = every;
    return true;
  }
};

// Steps of body rows whose ends follow from their lengths alone: `count`
// rows after the pending bytes' first `start`, row i taking
// `rowBytes[i % 2]` and `breakBytes` more where `pages` (as it stood before
// the first row) gives a page break line after it.
struct RowRun {
  size_t count = 0;
  size_t start = 0;
  size_t rowBytes[2] = {0, 0};
  size_t breakBytes = 0;
  PageCountdown pages;
};

// Where each pending step ends, as raw storage too: a vector's push cost as
// much as copying the row it marks. Body rows come as runs, kept as such
// until a failed write needs their ends: a store of every row's end cost
// 2% of a run on /dev/shm.
class StepEnds {
 public:
  void Push(size_t end) {
    if (used_ == capacity_) Grow(used_ + 1);
    data_[used_++] = end;
  }
  // The steps of `run`, after those pushed so far.
  void PushRows(const RowRun& run) {
    runs_.push_back({used_, run});
    deferred_ += run.count;
  }
  // Puts the ends of the runs in their places, for the failure reports.
  void Expand();
  void Clear() {
    used_ = 0;
    runs_.clear();
    deferred_ = 0;
  }
  size_t Size() const { return used_ + deferred_; }
  // Both only once the runs are expanded.
  size_t operator[](size_t i) const {
    assert(runs_.empty());
    return data_[i];
  }
  const size_t* Data() const {
    assert(runs_.empty());
    return data_.get();
  }

 private:
  struct Deferred {
    size_t at;  // the steps pushed before the run
    RowRun run;
  };
  void Grow(size_t needed) {
    size_t capacity = capacity_ == 0 ? 4096 : 2 * capacity_;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<size_t[]> grown(new size_t[capacity]);
    if (used_ > 0) std::memcpy(grown.get(), data_.get(), used_ * sizeof(size_t));
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<size_t[]> data_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  std::vector<Deferred> runs_;
  size_t deferred_ = 0;  // the steps in `runs_`
};

inline void StepEnds::Expand() {
  if (runs_.empty()) return;
  const size_t total = Size();
  std::unique_ptr<size_t[]> all(new size_t[std::max<size_t>(total, 1)]);
  size_t from = 0, out = 0;
  for (const Deferred& d : runs_) {
    for (; from < d.at; ++from) all[out++] = data_[from];
    PageCountdown pages = d.run.pages;
    size_t end = d.run.start;
    for (size_t i = 0; i < d.run.count; ++i) {
      end += d.run.rowBytes[i % 2];
      if (pages.Next()) end += d.run.breakBytes;
      all[out++] = end;
    }
  }
  for (; from < used_; ++from) all[out++] = data_[from];
  data_ = std::move(all);
  capacity_ = std::max<size_t>(total, 1);
  used_ = total;
  runs_.clear();
  deferred_ = 0;
}

#endif  // ORVO_GENERATOR_PENDING_BYTES_H_
