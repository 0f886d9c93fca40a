#include "editor/open_notice.h"

#include "editor/notice_window.h"

void ShowOpenNotice(Pc& pc, EditorState& state) {
  if (state.openNotice.empty()) return;
  ShowNotice(pc, state, " Opening the settings file ", state.openNotice);
  state.openNotice.clear();
}
