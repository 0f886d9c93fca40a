// The editor's command line: orvocfg [-h|--help] [--version] [--] [FILE].
#ifndef ORVO_EDITOR_EDITOR_OPTIONS_H_
#define ORVO_EDITOR_EDITOR_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

struct EditorOptions {
  bool help = false;
  bool version = false;
  std::string file;  // the settings file to open; empty: start from the defaults
};

inline constexpr const char* kEditorUsage = "Usage: orvocfg [FILE]\n";

// False, with the mistake in `error`, for an unknown option or a second FILE.
bool ParseEditorOptions(const std::vector<std::string_view>& words, EditorOptions* options,
                        std::string* error);

// The text of --help.
std::string EditorHelp();

#endif  // ORVO_EDITOR_EDITOR_OPTIONS_H_
