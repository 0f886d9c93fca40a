/*
 * Decides whether the editor may end, asking about unsaved changes and, on yes, running the path
 * test if needed, then the save, and stopping at the first step that fails.
 */
#include "editor/leave_editor.h"

#include "editor/menu.h"
#include "editor/path_check.h"
#include "editor/save_config.h"
#include "editor/window.h"
#include "pc/bios.h"

namespace {

enum class Answer { kYes, kNo, kBack };

Answer AskToSave(Pc& pc, EditorState& state) {
  WindowRequest request = PopupRequest(
      state,
      {.top = 11, .left = 21, .bottom = 11, .right = 59, .background = 3, .title = " Leaving "});
  OpenWindow window = OpenFramedWindow(pc, request);
  PrintAt(pc, "Save changes? (Y)es (N)o (Esc) back", 11, 23, MakeAttribute(1, 3));
  Answer answer = Answer::kBack;
  for (;;) {
    const BiosKey key = ReadKey(pc);
    // Closed input counts as Esc, so the loop does not go on waiting for an answer.
    if (pc.inputClosed || key.character == 27) break;
    const char c = static_cast<char>(key.character);
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      answer = c == 'y' || c == 'Y' ? Answer::kYes : Answer::kNo;
      break;
    }
    Beep(pc);
  }
  CloseFramedWindow(pc, window);
  return answer;
}

}  // namespace

bool MayLeave(Pc& pc, EditorState& state) {
  if (!HasUnsavedChanges(state)) return true;
  switch (AskToSave(pc, state)) {
    case Answer::kNo:
      return true;
    case Answer::kBack:
      return false;
    case Answer::kYes:
      break;
  }
  // As Test Paths Given and then Save and Continue would.
  if (!state.pathTest.validated) TestPaths(pc, state);
  // TestPaths reports through the state, so the verdict is read again after it.
  if (!state.pathTest.validated) return false;
  if (!SaveConfiguration(pc, state)) return false;
  // Marked only after a successful save, so a failed one still leaves the changes counted as
  // unsaved.
  MarkSaved(state);
  return true;
}
