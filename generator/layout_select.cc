#include "generator/layout_select.h"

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
