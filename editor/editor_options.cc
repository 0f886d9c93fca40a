/*
 * Reads the command line in one pass, stopping at the first mistake; what earlier words set in the
 * options then stays. It also supplies the help text.
 */
#include "editor/editor_options.h"

bool ParseEditorOptions(const std::vector<std::string_view>& words, EditorOptions* options,
                        std::string* error) {
  bool optionsEnded = false;
  bool fileGiven = false;
  for (std::string_view word : words) {
    // Only the first "--" ends the options: after it "-h" is a file name, and so is a second "--".
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (word == "-h" || word == "--help")) {
      // Parsing goes on, so a mistake after --help still fails.
      options->help = true;
    } else if (!optionsEnded && word == "--version") {
      options->version = true;
    } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      *error = "unknown option '" + std::string(word) + "'";
      return false;
    } else if (fileGiven) {
      *error = "one settings file at most";
      return false;
    } else if (word.empty()) {
      *error = "the settings file's name is empty";
      return false;
    } else {
      // A lone "-" arrives here too, as a file name.
      options->file = word;
      fileGiven = true;
    }
  }
  return true;
}

std::string EditorHelp() {
  return std::string(kEditorUsage) +
         "Edits the settings of orvo on a full-screen 80x25 colour text screen and\n"
         "saves them as a settings file (Other menu). With FILE, starts from the\n"
         "settings in FILE and saves to it; without, starts from the defaults.\n"
         "Needs a colour terminal.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}
