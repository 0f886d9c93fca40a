/*
 * Shows a pending notice once; clearing its text makes a repeat call return.
 */
#include "editor/open_notice.h"

#include "editor/notice_window.h"

void ShowOpenNotice(Pc& pc, EditorState& state) {
  if (state.ui.openNotice.empty()) return;
  ShowNotice(pc, state, " Opening the settings file ", state.ui.openNotice);
  state.ui.openNotice.clear();
}
