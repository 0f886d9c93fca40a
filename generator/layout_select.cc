#include "generator/layout_select.h"

#include <string>
#include <utility>

#include "generator/layout_pieces.h"

namespace {

void BuildPieces(RunLayout& layout) {
  switch (layout.choice.current) {
    case 1:
      BuildStandardPieces(layout.pieces, layout.colors);
      break;
    case 2:
      BuildCheckeredPieces(layout.pieces, layout.colors);
      break;
    case 3:
      BuildTeletypePieces(layout.pieces, layout.colors);
      break;
  }
}

constexpr uint64_t kFnvOffset = 14695981039346656037u;
constexpr uint64_t kFnvPrime = 1099511628211u;

void HashBytes(uint64_t& hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
}

// Its 8 bytes, lowest first.
void HashNumber(uint64_t& hash, uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) {
    hash ^= (value >> shift) & 0xFF;
    hash *= kFnvPrime;
  }
}

void ApplyModeRule(LayoutChoice& choice, std::mt19937& random, int mode, int bulletin) {
  switch (mode) {
    case 6:
      if (bulletin == 1) {
        choice.drawn = DrawLayout(random);
      } else {
        do {
          choice.drawn = DrawLayout(random);
        } while (choice.drawn == choice.previous);
      }
      choice.previous = choice.drawn;
      break;
    case 5:
      choice.drawn = DrawLayout(random);
      break;
    case 4:
      choice.drawn = bulletin == 1 ? DrawLayout(random) : choice.drawn % 3 + 1;
      break;
  }
}

}  // namespace

int DrawLayout(std::mt19937& random) {
  uint64_t fraction = random();  // in units of 2^-32
  return static_cast<int>((fraction * 3) >> 32) + 1;
}

bool LayoutSeedFromName(std::string_view name, LayoutSeed* seed) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (folded != "clock" && folded != "news") return false;
  *seed = folded == "news" ? LayoutSeed::kNews : LayoutSeed::kClock;
  return true;
}

uint64_t NewsSeed(const NewsItems& news) {
  uint64_t hash = kFnvOffset;
  for (size_t k = 0; k < news.listedSizes.size(); ++k) {
    HashNumber(hash, news.names[k].size());
    HashBytes(hash, news.names[k]);
    HashNumber(hash, news.listedSizes[k]);
    HashNumber(hash, static_cast<uint64_t>(news.listedTimes[k]));
  }
  return hash;
}

void SeedLayoutDraws(RunLayout& layout, const NewsItems& news) {
  if (layout.seed != LayoutSeed::kNews) return;
  const uint64_t hash = NewsSeed(news);
  layout.random.seed(static_cast<uint32_t>(hash ^ (hash >> 32)));
}

bool SelectLayout(RunLayout& layout, const RunSettings& settings, int bulletin) {
  const int mode = settings.Number(kLayoutMode);
  ApplyModeRule(layout.choice, layout.random, mode, bulletin);
  const int before = bulletin > 1 ? layout.choice.current : 0;
  layout.choice.current = mode < 4 ? mode : layout.choice.drawn;
  if (layout.choice.current == before) return false;
  if (layout.choice.current < 1 || layout.choice.current > 3) return false;  // no such layout
  // Building a layout's pieces and encoding them cost several times a
  // bulletin of one line: each layout is built once a run, not for every
  // bulletin that draws it.
  if (before >= 1 && before <= 3) std::swap(layout.pieces, layout.kept[before - 1]);
  LayoutPieces& wanted = layout.kept[layout.choice.current - 1];
  if (wanted.geometry != nullptr) {
    std::swap(layout.pieces, wanted);
    return false;
  }
  BuildPieces(layout);
  return true;
}
