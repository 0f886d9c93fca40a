// ENiGMA½'s display rules for art (README "Boards"), as a caller sees them.
#include <regex>
#include <string>

#include "tests/support/board_display.h"

namespace {

// The length of the escape sequence at `i` that ENiGMA½'s parser knows, or 0.
size_t SequenceAt(std::string_view bytes, size_t i) {
  static const std::regex kSequence(
      "^\x1b(?:\\[[?=;0-9]*[ABCDEFGfHJKLmMsSTuUYZt@PXhlnpt]|[78DEHM])");
  std::match_results<std::string_view::const_iterator> match;
  if (bytes[i] != '\x1b' || !std::regex_search(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                               bytes.end(), match, kSequence)) {
    return 0;
  }
  return static_cast<size_t>(match.length(0));
}

// Text between sequences with each %XX code (and its view number and
// arguments) as blanks of its length.
void ShowText(const std::string& text, CallerTerminal& terminal) {
  static const std::regex kCode("%[A-Z]{2}(?:[0-9]{1,2})?(?:\\([0-9A-Za-z,]+\\))*");
  std::string shown = text;
  for (std::sregex_iterator it(text.begin(), text.end(), kCode), end; it != end; ++it) {
    terminal.Code(it->str());
    shown.replace(static_cast<size_t>(it->position()), static_cast<size_t>(it->length()),
                  static_cast<size_t>(it->length()), ' ');
  }
  terminal.Feed(shown);
}

}  // namespace

CallerView ShowOnEnigma(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  CallerTerminal terminal;
  std::string text;
  for (size_t i = 0; i < bytes.size();) {
    if (const size_t length = SequenceAt(bytes, i); length > 0) {
      ShowText(text, terminal);
      text.clear();
      terminal.Feed(bytes.substr(i, length));
      i += length;
    } else {
      text += bytes[i++];
    }
  }
  ShowText(text, terminal);
  return terminal.Take();
}
