// WWIV's display rules (README "Boards"), as a caller sees them.
#include <array>
#include <string>

#include "tests/support/board_display.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A new user's ten colours (foreground + 16 * background), which the heart
// codes and |#n pick from.
constexpr std::array<uint8_t, 10> kUserColors = {7, 11, 14, 13, 31, 10, 12, 9, 5, 3};

void UserColor(int n, CallerTerminal& terminal) {
  const uint8_t color = n >= 0 && n <= 9 ? kUserColors[n] : 7;
  terminal.SetColor(color & 15, color >> 4);
}

class WwivLine {
 public:
  WwivLine(std::string_view line, CallerTerminal& terminal) : line_(line), terminal_(terminal) {}

  void Show() {
    for (size_t i = 0; i < line_.size();) i = Step(i);
  }

 private:
  char At(size_t i) const { return i < line_.size() ? line_[i] : '\0'; }

  size_t Step(size_t i) {
    const char c = line_[i];
    if (c == '|' && i + 1 < line_.size()) {
      const size_t next = Pipe(i);
      if (next != i) return next;
    }
    if (c == '\x03' && i + 1 < line_.size()) {
      terminal_.Code(line_.substr(i, 2));
      const char code = line_[i + 1];
      if (code >= ' ' && code <= '~') UserColor(code - '0', terminal_);
      return i + 2;
    }
    if (c == '\x0f') {
      terminal_.Code(line_.substr(i, 3));
      return i + 3;
    }
    terminal_.Feed(static_cast<unsigned char>(c));
    return i + 1;
  }

  // The code at '|' `i`, acted on; where to go on (`i` itself when the '|'
  // is text).
  size_t Pipe(size_t i) {
    const char kind = line_[i + 1];
    if (IsDigit(kind)) {
      const size_t digits = IsDigit(At(i + 2)) ? 2 : 1;
      const int value = std::stoi(std::string(line_.substr(i + 1, digits)));
      terminal_.Code(line_.substr(i, 1 + digits));
      if (value < 16) {
        terminal_.SetColor(static_cast<uint8_t>(value), terminal_.Background());
      } else {
        terminal_.SetColor(terminal_.Foreground(), static_cast<uint8_t>(value % 16));
      }
      return i + 1 + digits;
    }
    switch (kind) {
      case '#': {
        const bool digit = IsDigit(At(i + 2));
        terminal_.Code(line_.substr(i, digit ? 3 : 2));
        UserColor(digit ? line_[i + 2] - '0' : 0, terminal_);
        return i + (digit ? 3 : 2);
      }
      case '@':
        terminal_.Code(line_.substr(i, 3));
        return i + 3;
      case '[':
        return Cursor(i);
      case '{': {
        const size_t close = line_.find('}', i + 2);
        if (close == std::string_view::npos) {
          // The '|' goes, and the rest of the line is sent as it is.
          terminal_.Code("|{");
          terminal_.Feed(line_.substr(i + 1));
          return line_.size();
        }
        terminal_.Code(line_.substr(i, close - i + 1));
        return close + 1;
      }
    }
    return i;
  }

  // "|[" + digits and ';' + one of A B C D H J K moves the cursor or clears;
  // before any other byte the '|' alone goes.
  size_t Cursor(size_t i) {
    size_t end = i + 2;
    while (end < line_.size() && (IsDigit(line_[end]) || line_[end] == ';')) ++end;
    if (end < line_.size() && std::string_view("ABCDHJK").find(line_[end]) != std::string::npos) {
      terminal_.Code(line_.substr(i, end - i + 1));
      return end + 1;
    }
    terminal_.Code("|[");
    terminal_.Feed(line_.substr(i + 1, end - i - 1));
    return end;
  }

  std::string_view line_;
  CallerTerminal& terminal_;
};

}  // namespace

CallerView ShowOnWwiv(std::string_view bytes) {
  CallerTerminal terminal;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    WwivLine(line, terminal).Show();
    terminal.Feed("\r\n");
    if (line.find('\x1a') != std::string_view::npos) break;
    start = end + 1;
  }
  return terminal.Take();
}
