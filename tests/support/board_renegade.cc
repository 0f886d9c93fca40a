// Renegade's display rules (README "Boards"), as a caller sees them.
#include <algorithm>
#include <cctype>
#include <string>

#include "tests/support/board_display.h"

namespace {

constexpr size_t kPiece = 255;  // the most bytes the board reads of a line at once

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// "%" + a letter or digit + a letter, digit, '#', '+' or '-', in any case:
// a code the board might know, replaced by its value (none here).
bool IsMciCode(std::string_view code) {
  return IsAlnum(code[1]) &&
         (IsAlnum(code[2]) || std::string_view("#+-").find(code[2]) != std::string_view::npos);
}

std::string ExpandMci(std::string_view piece, CallerTerminal& terminal) {
  std::string out;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '%' && i + 2 < piece.size() && IsMciCode(piece.substr(i, 3))) {
      terminal.Code(piece.substr(i, 3));
      i += 2;
    } else {
      out += piece[i];
    }
  }
  return out;
}

// A caller without colour: |nn, ^n and Ctrl-S + a byte go.
std::string StripColor(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x13') {
      ++i;
    } else if (text[i] == '^' && i + 1 < text.size() && IsDigit(text[i + 1])) {
      ++i;
    } else if (text[i] == '|' && i + 2 < text.size() && IsDigit(text[i + 1]) &&
               IsDigit(text[i + 2])) {
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The second pass: %PA, %DE, "%D" + another byte (the '%' goes), |nn, ^n.
void ShowPiece(const std::string& s, CallerTerminal& terminal) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%' && i + 2 < s.size() && (Upper(s[i + 1]) == 'P' || Upper(s[i + 1]) == 'D')) {
      const std::string code = s.substr(i, 3);
      if (Upper(code[1]) == 'P' && Upper(code[2]) == 'A') {
        terminal.Code(code);
        i += 2;
        continue;
      }
      if (Upper(code[1]) == 'D') {
        terminal.Code(Upper(code[2]) == 'E' ? code : code.substr(0, 2));
        if (Upper(code[2]) == 'E') i += 2;
        continue;
      }
    }
    if (c == '|' && i + 2 < s.size() && IsDigit(s[i + 1]) && IsDigit(s[i + 2])) {
      const int value = (s[i + 1] - '0') * 10 + (s[i + 2] - '0');
      terminal.Code(s.substr(i, 3));
      if (value < 16) terminal.SetColor(static_cast<uint8_t>(value), terminal.Background());
      if (value >= 16 && value < 24) {
        terminal.SetColor(terminal.Foreground(), static_cast<uint8_t>(value - 16));
      }
      i += 2;
    } else if ((c == '^' || c == '\x13') && i + 1 < s.size() && (c != '^' || IsDigit(s[i + 1]))) {
      terminal.Code(s.substr(i, 2));  // a colour of the caller's or of the scheme
      terminal.SetColor(15, 5);
      ++i;
    } else if (c == '\t') {
      terminal.Feed("     ");
    } else {
      terminal.Feed(static_cast<unsigned char>(c));
    }
  }
}

}  // namespace

CallerView ShowOnRenegade(std::string_view bytes, bool ansiCaller) {
  CallerTerminal terminal;
  for (size_t start = 0; start < bytes.size();) {
    const size_t lineEnd = bytes.find('\n', start);
    const size_t end = std::min({lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1,
                                 start + kPiece, bytes.size()});
    std::string piece = ExpandMci(bytes.substr(start, end - start), terminal);
    if (!ansiCaller) piece = StripColor(piece);
    ShowPiece(piece, terminal);
    start = end;
  }
  return terminal.Take();
}
