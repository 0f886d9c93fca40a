// icy_board's display rules (README "Boards"), as a caller sees them.
#include <string>

#include "tests/support/board_display.h"

namespace {

bool IsHex(unsigned char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
int HexValue(unsigned char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
// Blank, tab and the no-break space (code page 437's 255) end @-text.
bool IsWhitespace(unsigned char c) { return c == ' ' || c == '\t' || c == 0xFF; }
bool IsLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

class IcyLine {
 public:
  explicit IcyLine(CallerTerminal& terminal) : terminal_(terminal) {}

  void Show(std::string_view line) {
    for (char c : line) Step(static_cast<unsigned char>(c));
    // What is pending at the line's end shows as it is.
    switch (state_) {
      case State::kAt:
        terminal_.Feed('@');
        break;
      case State::kColor:
        terminal_.Feed('@');
        if (!hex_.empty()) terminal_.Feed(hex_ + hex_);
        break;
      case State::kText:
        terminal_.Feed('@' + text_);
        break;
      case State::kDefault:
        break;
    }
  }

 private:
  void Step(unsigned char c) {
    switch (state_) {
      case State::kDefault:
        if (c == '@') {
          state_ = State::kAt;
        } else {
          terminal_.Feed(c);
        }
        return;
      case State::kAt:
        if ((c | 0x20) == 'x') {
          state_ = State::kColor;
          hex_.clear();
        } else if (c == '@') {
          terminal_.Feed('@');
        } else {
          text_.assign(1, static_cast<char>(c));
          state_ = State::kText;
        }
        return;
      case State::kColor:
        return Color(c);
      case State::kText:
        return Text(c);
    }
  }

  // "@X" and two hex digits: background, foreground; else '@', the digit
  // read and the byte show (the X is lost).
  void Color(unsigned char c) {
    state_ = State::kDefault;
    if (!IsHex(c)) {
      terminal_.Feed('@' + hex_);
      terminal_.Feed(c);
    } else if (hex_.empty()) {
      hex_ = static_cast<char>(c);
      state_ = State::kColor;
    } else {
      terminal_.Code("@X" + hex_ + static_cast<char>(c));
      terminal_.SetColor(static_cast<uint8_t>(HexValue(c)),
                         static_cast<uint8_t>(HexValue(hex_[0]) & 7));
    }
  }

  // @-text: up to a blank, which it drops, or to an '@', which makes it a
  // macro when it starts with a macro's name (any letter counts here).
  void Text(unsigned char c) {
    if (IsWhitespace(c)) {
      terminal_.Feed('@' + text_);
      state_ = State::kDefault;
    } else if (c != '@') {
      text_ += static_cast<char>(c);
    } else if (IsLetter(static_cast<unsigned char>(text_[0]))) {
      terminal_.Code('@' + text_ + '@');
      std::string name = text_.substr(0, 3);
      for (char& c : name) c = static_cast<char>(c | 0x20);
      if (name == "cls") terminal_.Clear();
      state_ = State::kDefault;
    } else {
      terminal_.Feed('@' + text_);
      state_ = State::kAt;
    }
  }

  CallerTerminal& terminal_;
  enum class State { kDefault, kAt, kColor, kText } state_ = State::kDefault;
  std::string hex_, text_;
};

}  // namespace

CallerView ShowOnIcyBoard(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  CallerTerminal terminal;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The board runs, shows or includes the file such a line names.
    if (!line.empty() && std::string_view("!$%").find(line[0]) != std::string_view::npos) {
      terminal.Code(line.substr(0, 1));
    }
    IcyLine(terminal).Show(line);
    terminal.Feed("\r\n");
    start = end + 1;
  }
  return terminal.Take();
}
