// The Format menu (the bulletin layout) and the Colors menu (the five colour
// items, chosen live on the test pattern).
#ifndef ORVO_EDITOR_FORMAT_COLORS_MENUS_H_
#define ORVO_EDITOR_FORMAT_COLORS_MENUS_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// Paints the test pattern in the state's colours.
void PaintColorItems(Pc& pc, const EditorState& state);

void RunFormatMenu(Pc& pc, EditorState& state);
void RunColorsMenu(Pc& pc, EditorState& state);

// The chooser of one colour item: arrows change its working colours and
// repaint its regions until Esc or Enter; then the record takes them.
void ChooseColor(Pc& pc, EditorState& state, ColorItemId item);

#endif  // ORVO_EDITOR_FORMAT_COLORS_MENUS_H_
