// Opening an existing settings file in the editor: every value it shows
// comes from the file, read as orvo reads it; what cannot be used keeps its
// start value and is named in a notice.
#ifndef ORVO_EDITOR_OPEN_SETTINGS_H_
#define ORVO_EDITOR_OPEN_SETTINGS_H_

#include <string>
#include <vector>

#include "dos/dos.h"
#include "editor/editor_state.h"

// The editor holds one masthead folder and two names where the file holds
// two lines. The folder is the longest start both lines share that ends
// right before a separator (either "\\" or "/", compared byte for byte; all
// of one line's folder when the other is "NONE"; empty when they share
// none), each name the rest of its line after that separator, which is
// kept, so that MastheadLine joins them into the same lines again. A line
// "NONE" gives the name "NONE".
struct MastheadSplit {
  std::string path;
  std::string ansiName;
  std::string asciiName;
  char ansiSeparator = 0;  // 0: the line has no folder part
  char asciiSeparator = 0;
};
MastheadSplit SplitMastheads(const std::string& ansiLine, const std::string& asciiLine);

// The editor's state for FILE, with Config File Name = FILE. A FILE that
// does not exist gives the start values; one that cannot be read, or holds
// lines that are missing or out of range, gives them for what it lacks and
// sets the state's notice.
EditorState OpenSettingsFile(Dos& dos, const std::string& file);

// "Line 3", "Lines 3 and 7", "Lines 1-4, 9 and 29".
std::string NameLines(const std::vector<int>& lines);

#endif  // ORVO_EDITOR_OPEN_SETTINGS_H_
