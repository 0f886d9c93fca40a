// Telegard's display rules (README "Boards"), as a caller sees them.
#include <algorithm>
#include <string>

#include "tests/support/board_display.h"

namespace {

constexpr size_t kPiece = 255;  // the most bytes the board reads of a line at once

// @1-@6 (the caller's name, phone, address), @! and @#, in every piece.
std::string Substitute(std::string_view piece, CallerTerminal& terminal) {
  std::string out;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '@' && i + 1 < piece.size() &&
        std::string_view("123456!#").find(piece[i + 1]) != std::string_view::npos) {
      terminal.Code(piece.substr(i, 2));
      ++i;
    } else {
      out += piece[i];
    }
  }
  return out;
}

// A caller without ANSI: each Ctrl-C and '^' goes with the byte after it.
std::string StripColor(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x03' || text[i] == '^') {
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A piece without escape sequences: without Ctrl-C every '@' goes with the
// byte after it (@7 clears, @8 waits, @9 pauses); with one, only @7-@9 act,
// and Ctrl-C + a digit sets a colour.
void ShowCodes(const std::string& s, CallerTerminal& terminal) {
  const bool colored = s.find('\x03') != std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (s[i] == '@' && (!colored || (next >= '7' && next <= '9'))) {
      terminal.Code(s.substr(i, 2));
      if (next == '7') terminal.Clear();
      ++i;
    } else if (s[i] == '\x03' && i + 1 < s.size()) {
      terminal.Code(s.substr(i, 2));
      terminal.SetColor(15, 5);
      ++i;
    } else {
      terminal.Feed(static_cast<unsigned char>(s[i]));
    }
  }
}

void ShowPiece(std::string_view piece, bool ansiCaller, CallerTerminal& terminal) {
  if (!piece.empty() && piece[0] == '&') {
    terminal.Code(piece.substr(0, 4));  // shown by security level
    piece.remove_prefix(std::min<size_t>(4, piece.size()));
  }
  const bool sequences = piece.find('\x1b') != std::string_view::npos;
  if (!sequences && (piece.starts_with("\x02") || piece.starts_with("`#["))) {
    terminal.Code(piece.substr(0, 1));  // centred or boxed
  }
  std::string s = Substitute(piece, terminal);
  if (!ansiCaller) s = StripColor(s);
  if (sequences) {
    terminal.Feed(s);
  } else {
    ShowCodes(s, terminal);
  }
}

}  // namespace

CallerView ShowOnTelegard(std::string_view bytes, bool ansiCaller) {
  CallerTerminal terminal;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = std::min(bytes.find('\r', start), std::min(start + kPiece, bytes.size()));
    const bool line = end < bytes.size() && bytes[end] == '\r';
    ShowPiece(bytes.substr(start, end - start), ansiCaller, terminal);
    if (line) {
      terminal.Feed("\r\n");
      end += 2;  // the CR and the byte after it
    }
    start = end;
  }
  return terminal.Take();
}
