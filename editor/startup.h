// The editor's start: the banner, the display check and adapter detection,
// the banner's paint and drop, and the permanent screen.
#ifndef ORVO_EDITOR_STARTUP_H_
#define ORVO_EDITOR_STARTUP_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// The three banner lines (rows 2-4 from column 1).
const char* BannerLine(int index);

// Runs the start-up up to the permanent screen. False when the display has
// no colour: the refusal is on the screen and the editor must end.
bool StartEditor(Pc& pc, EditorState& state);

// Writes the test pattern and the menu bar.
void DrawPermanentScreen(Pc& pc);

#endif  // ORVO_EDITOR_STARTUP_H_
