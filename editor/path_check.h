// The path test of the Other menu: each path and name in turn, with a
// verdict for each in a small window and an overall verdict at the end.
#ifndef ORVO_EDITOR_PATH_CHECK_H_
#define ORVO_EDITOR_PATH_CHECK_H_

#include "editor/editor_state.h"
#include "pc/pc.h"

// Sets state.pathTest.validated (the output path, the input path and the
// settings file name passed) and the two masthead verdicts.
void TestPaths(Pc& pc, EditorState& state);

#endif  // ORVO_EDITOR_PATH_CHECK_H_
