// Mystic's display rules (README "Boards"), as a caller sees them.
#include <string>

#include "tests/support/board_display.h"

namespace {

// The first bytes of Mystic's two-byte codes: after any other, '|' and the
// two bytes are text.
constexpr std::string_view kCodeStarts = "!$&012ABCDFHIKLMNOPQRSTUVX[";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code "|" + `code`: colours 00-23, PI a '|', CL a clear screen; every
// other code (24-29 too) shows nothing.
void Act(std::string_view code, CallerTerminal& terminal) {
  terminal.Code("|" + std::string(code));
  if (IsDigit(code[0]) && IsDigit(code[1])) {
    const int value = (code[0] - '0') * 10 + (code[1] - '0');
    if (value < 16) terminal.SetColor(static_cast<uint8_t>(value), terminal.Background());
    if (value >= 16 && value < 24) {
      terminal.SetColor(terminal.Foreground(), static_cast<uint8_t>(value - 16));
    }
  } else if (code == "PI") {
    terminal.Feed('|');
  } else if (code == "CL") {
    terminal.Clear();
  }
}

}  // namespace

CallerView ShowOnMystic(std::string_view bytes) {
  CallerTerminal terminal;
  for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
    if (bytes[i] != '|') {
      terminal.Feed(static_cast<unsigned char>(bytes[i]));
      continue;
    }
    const std::string_view code = bytes.substr(i + 1, 2);  // whatever the two bytes are
    if (code.size() == 2 && kCodeStarts.find(code[0]) != kCodeStarts.npos) {
      Act(code, terminal);
    } else {
      terminal.Feed('|');
      terminal.Feed(code);
    }
    i += code.size();
  }
  return terminal.Take();
}
