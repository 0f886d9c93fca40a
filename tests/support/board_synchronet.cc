// Synchronet's display rules (README "Boards"), as a caller sees them.
#include <array>
#include <string>

#include "tests/support/board_display.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpperHex(unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }
bool IsHex(unsigned char c) { return IsUpperHex(c) || (c >= 'a' && c <= 'f'); }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
int HexValue(unsigned char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// Ctrl-A's colour letters and background digits, as PC colours.
constexpr std::string_view kCtrlALetters = "KBGCRMYW";
constexpr std::array<uint8_t, 8> kPcOfDigit = {0, 4, 2, 6, 1, 5, 3, 7};
// Celerity's letters: lower case the dark colours (y is yellow), upper case
// the bright ones (D dark grey).
constexpr std::string_view kCelerity = "kbgcrmywdBGCRMYW";
constexpr std::array<uint8_t, 16> kCelerityColor = {0, 1, 2,  3,  4,  5,  14, 7,
                                                    8, 9, 10, 11, 12, 13, 14, 15};

class Synchronet {
 public:
  explicit Synchronet(SynchronetVersion version) : newer_(version == SynchronetVersion::k320dOn) {}

  CallerView Show(std::string_view bytes) {
    bytes_ = bytes;
    for (size_t i = 0; i < bytes_.size() && bytes_[i] != '\x1a';) i = Step(i);
    return terminal_.Take();
  }

 private:
  unsigned char At(size_t i) const {
    return i < bytes_.size() ? static_cast<unsigned char>(bytes_[i]) : 0;
  }

  // Acts on the code or shows the character at `i`; where to go on.
  size_t Step(size_t i) {
    const unsigned char c = At(i), next = At(i + 1);
    if (c == 1 && i + 1 < bytes_.size()) return CtrlA(i);
    if (c == '@' && next == 'X' && IsHex(At(i + 2)) && IsHex(At(i + 3))) {
      return Attribute(i, 4, HexValue(At(i + 2)), HexValue(At(i + 3)));
    }
    if (c == '@' && IsUpperHex(next) && IsUpperHex(At(i + 2)) && At(i + 3) == '@') {
      return Attribute(i, 4, HexValue(next), HexValue(At(i + 2)));
    }
    if (c == '|' && IsDigit(next) && IsDigit(At(i + 2))) return Pipe(i);
    if (c == '|' && IsLetter(next) && kCelerity.find(static_cast<char>(next)) != kCelerity.npos) {
      const uint8_t color = kCelerityColor[kCelerity.find(static_cast<char>(next))];
      terminal_.SetColor(color, terminal_.Background());
      return Colored(i, 2);
    }
    if (c == '|' && IsLetter(next)) return Colored(i, 2);
    if (!newer_ && (c == '`' || c == 0xFA) && next == '[') {
      terminal_.Code(bytes_.substr(i, 2));
      terminal_.Feed(0x1B);
      return i + 1;
    }
    if (c == '@') return AtCode(i);
    if ((c == '\r' || c == '\n') && resetAtLineEnd_) {
      terminal_.SetColor(7, 0);
      resetAtLineEnd_ = false;
    }
    terminal_.Feed(c);
    return i + 1;
  }

  size_t CtrlA(size_t i) {
    const unsigned char code = At(i + 1);
    const unsigned char upper = IsLetter(code) ? code & ~0x20 : code;
    terminal_.Code(bytes_.substr(i, 2));
    uint8_t fg = terminal_.Foreground(), bg = terminal_.Background();
    if (const size_t letter = kCtrlALetters.find(static_cast<char>(upper));
        letter != kCtrlALetters.npos && IsLetter(code)) {
      fg = static_cast<uint8_t>((fg & 8) | letter);
    } else if (code >= '0' && code <= '7') {
      bg = kPcOfDigit[code - '0'];
    } else if (upper == 'H') {
      fg |= 8;
    } else if (upper == 'N') {
      fg = 7;
      bg = 0;
    } else if (upper == 'L') {
      terminal_.Clear();
    }
    terminal_.SetColor(fg, bg);
    return i + 2;
  }

  size_t Attribute(size_t i, size_t length, int background, int foreground) {
    terminal_.SetColor(static_cast<uint8_t>(foreground), static_cast<uint8_t>(background));
    return Colored(i, length);
  }

  size_t Pipe(size_t i) {
    const int value = (At(i + 1) - '0') * 10 + (At(i + 2) - '0');
    if (value < 16) {
      terminal_.SetColor(static_cast<uint8_t>(value), terminal_.Background());
    } else {
      terminal_.SetColor(terminal_.Foreground(), static_cast<uint8_t>((value - 16) & 7));
    }
    return Colored(i, 3);
  }

  // A colour code of the extra attribute codes: the colour goes back to
  // grey at the line's end.
  size_t Colored(size_t i, size_t length) {
    terminal_.Code(bytes_.substr(i, length));
    resetAtLineEnd_ = true;
    return i + length;
  }

  // '@' and a name up to the next '@' (at most 126 bytes, no blank, tab or
  // line end, not starting with a digit) is a code; a name of other bytes
  // than the printable ASCII ones matches none. Otherwise the '@' shows.
  size_t AtCode(size_t i) {
    const std::string_view rest = bytes_.substr(i);
    if (newer_ && (rest.starts_with("@IFSEC=") || rest.starts_with("@IFSEC:"))) {
      const size_t close = bytes_.find('@', i + 7);
      if (close != std::string_view::npos) {
        terminal_.Code(bytes_.substr(i, close - i + 1));
        return close + 1;
      }
    }
    const size_t close = bytes_.find('@', i + 1);
    const std::string_view name =
        close == std::string_view::npos ? std::string_view() : bytes_.substr(i + 1, close - i - 1);
    bool known = !name.empty() && name.size() <= 126 && !IsDigit(name[0]);
    for (char c : name) known = known && c > ' ' && c < 0x7F;
    if (!known) {
      terminal_.Feed('@');
      return i + 1;
    }
    terminal_.Code(bytes_.substr(i, close - i + 1));
    if (newer_ && name == "AT") terminal_.Feed('@');
    return close + 1;
  }

  const bool newer_;
  std::string_view bytes_;
  bool resetAtLineEnd_ = false;
  CallerTerminal terminal_;
};

}  // namespace

CallerView ShowOnSynchronet(std::string_view bytes, SynchronetVersion version) {
  return Synchronet(version).Show(bytes);
}
