// A file's bytes waiting to be written, and where its steps end: raw
// storage with a used length.
// Appending is a bounds check and a copy; a std::string's append cost a
// fifth of a run's instructions.
#ifndef ORVO_GENERATOR_PENDING_BYTES_H_
#define ORVO_GENERATOR_PENDING_BYTES_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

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

// Where each pending step ends, as raw storage too: a vector's push cost as
// much as copying the row it marks.
class StepEnds {
 public:
  void Push(size_t end) {
    if (used_ == capacity_) Grow(used_ + 1);
    data_[used_++] = end;
  }
  // `n` more ends at the end, for the caller to fill.
  size_t* Extend(size_t n) {
    if (used_ + n > capacity_) Grow(used_ + n);
    size_t* at = data_.get() + used_;
    used_ += n;
    return at;
  }
  void Clear() { used_ = 0; }
  size_t Size() const { return used_; }
  size_t operator[](size_t i) const { return data_[i]; }
  const size_t* Data() const { return data_.get(); }

 private:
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
};

#endif  // ORVO_GENERATOR_PENDING_BYTES_H_
