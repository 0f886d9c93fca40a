/*
 * Models a terminal as rows of coloured cells, fed byte by byte. A small state machine keeps
 * escape sequences apart from text, and its state lasts between calls, so a sequence may arrive
 * split over several feeds. Colour sequences change the current colours, which each byte drawn
 * afterwards takes into its cell.
 */
#include "tests/support/board_terminal.h"

#include <array>
#include <map>

#include "pc/cp437.h"

namespace {

// ANSI's colour order (black, red, green, yellow, blue, magenta, cyan,
// white) in the PC's (black, blue, green, cyan, red, magenta, brown, grey).
constexpr std::array<uint8_t, 8> kPcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void CallerTerminal::Feed(unsigned char c) {
  switch (state_) {
    case State::kEscape:
      // Any byte but '[' is swallowed along with the ESC before it.
      state_ = c == '[' ? State::kSequence : State::kText;
      parameters_.clear();
      return;
    case State::kSequence:
      if (c >= 0x20 && c <= 0x3F) {
        parameters_ += static_cast<char>(c);
      } else {
        state_ = State::kText;
        EndSequence(c);
      }
      return;
    case State::kText:
      break;
  }
  switch (c) {
    case 0x1B:
      state_ = State::kEscape;
      return;
    case '\r':
      column_ = 0;
      return;
    case '\n':
      ++row_;
      return;
    case '\f':
      Clear();
      return;
  }
  if (c >= 0x20) Draw(c);
}

void CallerTerminal::Draw(unsigned char c) {
  // Wrapping waits for the next drawn byte, so a full row followed by CR LF moves down one row,
  // not two.
  if (column_ == kColumns) {
    column_ = 0;
    ++row_;
  }
  if (shown_.rows.size() <= row_) shown_.rows.resize(row_ + 1);
  std::vector<CallerCell>& row = shown_.rows[row_];
  if (row.size() <= column_) row.resize(column_ + 1);
  row[column_++] = {c, fg_, bg_};
}

void CallerTerminal::Clear() {
  // Rows already drawn stay in the view; drawing goes on in the row after the last of them.
  row_ = shown_.rows.size();
  column_ = 0;
}

void CallerTerminal::EndSequence(unsigned char final) {
  if (final == 'J') {
    if (parameters_ == "2") Clear();
    return;
  }
  if (final != 'm') return;
  size_t start = 0;
  // With <=, an empty list still gets one pass, so ESC [m resets. From grey (7), "1;31" gives 15,
  // then 8 | 4 = 12.
  while (start <= parameters_.size()) {
    size_t end = parameters_.find(';', start);
    if (end == std::string::npos) end = parameters_.size();
    const std::string number = parameters_.substr(start, end - start);
    const int value = number.empty() ? 0 : std::stoi(number);
    if (value == 0) {
      fg_ = 7;
      bg_ = 0;
    } else if (value == 1) {
      fg_ |= 8;
    } else if (value == 22) {
      fg_ &= 7;
    } else if (value >= 30 && value <= 37) {
      fg_ = static_cast<uint8_t>((fg_ & 8) | kPcOfAnsi[value - 30]);
    } else if (value >= 40 && value <= 47) {
      bg_ = kPcOfAnsi[value - 40];
    }
    start = end + 1;
  }
}

CallerView ShowOnTerminal(std::string_view bytes) {
  CallerTerminal terminal;
  terminal.Feed(bytes);
  return terminal.Take();
}

std::string Cp437FromUtf8(std::string_view utf8) {
  static const std::map<char32_t, char> kCodes = [] {
    std::map<char32_t, char> codes;
    for (int code = 0x80; code <= 0xFF; ++code) {
      codes[Cp437Glyph(static_cast<unsigned char>(code))] = static_cast<char>(code);
    }
    return codes;
  }();
  std::string text;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
      text += utf8[i++];
      continue;
    }
    // The mask drops the length bits: for 0xE2 the length is 3 and 0xFF >> 4 is 0x0F, which leaves
    // 2.
    char32_t point = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    const auto found = kCodes.find(point);
    // A character outside the table still takes one byte, so later columns keep their places.
    text += found == kCodes.end() ? '?' : found->second;
    i += length;
  }
  return text;
}
