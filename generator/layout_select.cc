#include "generator/layout_select.h"

#include "generator/layout_pieces.h"

namespace {

void BuildPieces(RunState& run, int layout) {
  switch (layout) {
    case 1:
      BuildStandardPieces(run.pieces, run.ansi, run.colors);
      break;
    case 2:
      BuildCheckeredPieces(run.pieces, run.ansi, run.colors);
      break;
    case 3:
      BuildTeletypePieces(run.pieces, run.ansi, run.colors);
      break;
  }
}

void ApplyModeRule(RunState& run, int bulletin) {
  LayoutChoice& layout = run.layout;
  switch (run.settings.Number(kLayoutMode)) {
    case 6:
      if (bulletin == 1) {
        layout.drawn = DrawLayout(run.random);
      } else {
        do {
          layout.drawn = DrawLayout(run.random);
        } while (layout.drawn == layout.previous);
      }
      layout.previous = layout.drawn;
      break;
    case 5:
      layout.drawn = DrawLayout(run.random);
      break;
    case 4:
      layout.drawn = bulletin == 1 ? DrawLayout(run.random) : layout.drawn % 3 + 1;
      break;
  }
}

}  // namespace

int DrawLayout(std::mt19937& random) {
  uint64_t fraction = random();  // in units of 2^-32
  return static_cast<int>((fraction * 3) >> 32) + 1;
}

void SelectLayout(RunState& run, int bulletin) {
  ApplyModeRule(run, bulletin);
  int mode = run.settings.Number(kLayoutMode);
  run.layout.current = mode < 4 ? mode : run.layout.drawn;
  if (mode > 3 || bulletin == 1) BuildPieces(run, run.layout.current);
}
