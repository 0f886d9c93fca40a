// F1's window: the keys of the place it was pressed in, until any key.
#ifndef ORVO_EDITOR_KEY_HELP_H_
#define ORVO_EDITOR_KEY_HELP_H_

#include <string>
#include <vector>

#include "pc/bios_key.h"
#include "pc/pc.h"
#include "pc/screen.h"

inline constexpr BiosKey kHelpKey{0, scan::kF1};

struct KeyHelpLine {
  std::string keys;
  std::string does;
};

const std::vector<KeyHelpLine>& MenuBarKeys();
const std::vector<KeyHelpLine>& MenuKeys();
const std::vector<KeyHelpLine>& LineEditorKeys();

// Shows `lines` in a window over the screen until a key is pressed; the
// screen and the text cursor come back as they were.
void ShowKeyHelp(Pc& pc, const std::vector<KeyHelpLine>& lines, Retrace retrace);

#endif  // ORVO_EDITOR_KEY_HELP_H_
