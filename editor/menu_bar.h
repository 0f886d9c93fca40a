// The menu bar across rows 1-3 and its key loop, which opens the menus.
#ifndef ORVO_EDITOR_MENU_BAR_H_
#define ORVO_EDITOR_MENU_BAR_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

inline constexpr int kBarEntries = 7;

struct BarEntry {
  const char* label;
  int left, right;  // highlight columns on row 2
};
const BarEntry& BarEntryAt(int position);  // 1-7

void DrawMenuBar(Pc& pc);

// Runs until ExitRequested is set (or no key can come any more).
void RunMenuBar(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_MENU_BAR_H_
