// A caller's ANSI terminal, as the boards' display models (board_display.h)
// feed it: the cells it draws, and the board codes the board in front of it
// acted on.
#ifndef ORVO_TESTS_SUPPORT_BOARD_TERMINAL_H_
#define ORVO_TESTS_SUPPORT_BOARD_TERMINAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CallerCell {
  unsigned char c = ' ';  // code page 437
  uint8_t fg = 7;         // PC colours: foreground 0-15, background 0-7
  uint8_t bg = 0;
  friend bool operator==(const CallerCell&, const CallerCell&) = default;
};

// What a caller sees of a file: its rows, 80 cells wide (a row holds the
// cells written so far), and every code the board acted on, as the file
// held it. A clear screen starts a new page below the rows drawn so far, so
// that every page stays there to compare.
struct CallerView {
  std::vector<std::vector<CallerCell>> rows;
  std::vector<std::string> codes;

  // The cell at `row`, `column` (from 0): a grey blank where nothing was drawn.
  CallerCell At(size_t row, size_t column) const {
    if (row >= rows.size() || column >= rows[row].size()) return {};
    return rows[row][column];
  }
};

class CallerTerminal {
 public:
  static constexpr size_t kColumns = 80;

  // One byte as the terminal reads it: ESC [ sequences (colours by SGR 0,
  // 1, 22, 30-37, 40-47; ESC[2J clears; the others move nothing here), CR,
  // LF, form feed (clears), other controls ignored, the rest drawn with the
  // cursor moving on (to the next row after column 80).
  void Feed(unsigned char c);
  void Feed(std::string_view bytes) {
    for (char c : bytes) Feed(static_cast<unsigned char>(c));
  }

  // What a board's own colour and clear-screen codes do.
  void SetColor(uint8_t fg, uint8_t bg) {
    fg_ = fg & 15;
    bg_ = bg & 7;
  }
  uint8_t Foreground() const { return fg_; }
  uint8_t Background() const { return bg_; }
  void Clear();

  // A code the board acted on.
  void Code(std::string_view code) { shown_.codes.emplace_back(code); }

  CallerView Take() { return std::move(shown_); }

 private:
  void Draw(unsigned char c);
  void EndSequence(unsigned char final);

  CallerView shown_;
  size_t row_ = 0, column_ = 0;
  uint8_t fg_ = 7, bg_ = 0;
  enum class State { kText, kEscape, kSequence } state_ = State::kText;
  std::string parameters_;
};

// What a plain ANSI terminal shows of `bytes`.
CallerView ShowOnTerminal(std::string_view bytes);

// Code page 437 text from UTF-8 as orvo writes it (characters 128-255 as
// their glyphs, the rest as they are); '?' for any other character.
std::string Cp437FromUtf8(std::string_view utf8);

#endif  // ORVO_TESTS_SUPPORT_BOARD_TERMINAL_H_
