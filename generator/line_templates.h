// Heading lines encoded once per shape.
//
// A heading line with the headline and the date has its boxes, gaps and
// padding set by the lengths of the two alone: the composer gives each such
// line a shape number, and lines of the same place and shape are made of the
// same pieces and runs. Each file keeps the line's encoded frame with holes
// where the news text and labels go, and a bulletin copies it instead of
// encoding the pieces and runs again.
#ifndef ORVO_GENERATOR_LINE_TEMPLATES_H_
#define ORVO_GENERATOR_LINE_TEMPLATES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A line in one file's format: `fixed` holds its encoded pieces and runs;
// hole h, filled by the encoded part `holePart[h]` of the line, goes in at
// `holeAt[h]` (in order).
struct LineTemplate {
  static constexpr size_t kMostHoles = 4;
  std::string fixed;
  size_t holes = 0;
  std::array<size_t, kMostHoles> holeAt{};
  std::array<size_t, kMostHoles> holePart{};
};

// The templates made so far, by heading line, shape and file. They belong
// to the pieces they were made from, and go with them: building or encoding
// the pieces again empties them.
class LineTemplates {
 public:
  // The shapes templates are kept for: 0 to 79 (a length or a padding on a
  // line of 79 columns).
  static constexpr int kShapes = 80;

  // Whether templates are kept for heading line `line`, shape `shape` and
  // file `k`.
  static bool Holds(size_t line, int shape, size_t k) {
    return line < kLines && shape >= 0 && shape < kShapes && k < kMostFiles;
  }

  // The template of heading line `line` of shape `shape` in file `k` (all
  // of which it holds), or null when none was kept.
  const LineTemplate* Find(size_t line, int shape, size_t k) const {
    const size_t at = Index(line, shape, k);
    return at < kept_.size() ? kept_[at].get() : nullptr;
  }
  // Keeps `made` for that line, shape and file; the kept template.
  const LineTemplate& Keep(size_t line, int shape, size_t k, LineTemplate made) {
    const size_t at = Index(line, shape, k);
    if (at >= kept_.size()) kept_.resize(at + 1);
    kept_[at] = std::make_unique<LineTemplate>(std::move(made));
    return *kept_[at];
  }
  void Clear() { kept_.clear(); }

 private:
  // A file's templates after the file before's: the table grows with the
  // files a run writes. A slot is a pointer, the template on its own: a
  // table of the templates themselves, most slots never used, cost a run
  // of a thousand bulletins 150 KiB and 17 page faults more.
  static size_t Index(size_t line, int shape, size_t k) {
    return (k * kLines + line) * kShapes + static_cast<size_t>(shape);
  }
  static constexpr size_t kLines = 4;
  static constexpr size_t kMostFiles = 16;
  std::vector<std::unique_ptr<LineTemplate>> kept_;
};

#endif  // ORVO_GENERATOR_LINE_TEMPLATES_H_
