/*
 * Runs one editor session in a fixed order: start-up, opening notice, menu bar, closing. A refused
 * start or a terminal closed without an exit request gives status 1, a normal end 0.
 */
#include "editor/editor.h"

#include "editor/menu_bar.h"
#include "editor/open_notice.h"
#include "editor/palette.h"
#include "editor/startup.h"
#include "pc/bios.h"
#include "pc/screen.h"

EditorOutcome NormalClosing(Pc& pc) {
  ClearScreenDissolve(pc, palette::kNormal);
  SetCursorPosition(pc, 1, 1);
  TeletypeWrite(pc, "Successful run.");
  SetCursorPosition(pc, 3, 1);
  TeletypeWrite(pc, "ORVOCFG Terminated\r\nThank you for using ORVO!\r\n");
  ShowScreen(pc);
  // Repeats the text written above, the empty string standing for row 2; change both together.
  return {0, {"Successful run.", "", "ORVOCFG Terminated", "Thank you for using ORVO!"}};
}

EditorOutcome RunEditor(Pc& pc, EditorState& state) {
  if (!StartEditor(pc, state)) {
    // The refusal did not do the job: a script should see that.
    return {1, {"Sorry, but ORVO-Config requires a color display."}};
  }
  ShowOpenNotice(pc, state);
  RunMenuBar(pc, state);
  // A requested exit is a normal end even when the input is closed too.
  if (pc.inputClosed && !state.ui.exitRequested) {
    return {1, {"ORVOCFG Terminated: the terminal closed."}};
  }
  return NormalClosing(pc);
}
