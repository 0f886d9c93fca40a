#include "generator/ansi_screen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "pc/ansi_order.h"

// What follows libansilove's ANSi loader (src/loaders/ansi.c) and the
// pictures ansilove 4.1 draws with libansilove 1.3:
//  - Before each byte of text, and before each sequence, a cursor standing
//    in column 80 goes to the start of the next row. A line of 80
//    characters followed by CR LF therefore leaves a blank row.
//  - LF goes to the start of the next row; CR does nothing; a tab adds 8 to
//    the column (no tab stops, no limit); byte 26 ends the file. ESC not
//    followed by '[' is dropped. Every other byte, control codes included,
//    is drawn as its glyph.
//  - After ESC[ the first of H f A B C D s u J m p h l K t among the next 14
//    bytes is the command, whatever comes before it. Without one, the byte
//    after ESC[ is dropped and the rest read as text.
//  - Numbers are whole parameter strings read as by strtonum: "1;2" or
//    "x" count as 0, and a count of 0 as 1. ESC[r;cH sets row r-1 and column
//    c-1 of the picture, not of a screen (ESC[0H puts the cursor on row -1,
//    off the picture). ESC[nA stops at row 0, ESC[nD at column 0, ESC[nC at
//    column 80; ESC[nB has no limit. Cursor arithmetic wraps at 32 bits.
//  - ESC[2J wipes everything drawn so far and puts the cursor at the top
//    left; the picture starts again there. ESC[K, p, h, l and t (24-bit
//    colour) draw nothing; 24-bit colour is not kept here.
//  - SGR: each parameter, empty ones skipped (so ESC[m changes nothing).
//    0 resets; 1 adds 8 to the foreground (again for a second 1) and makes
//    30-37 bright; 5 sets blink and, with iCE colours, adds 8 to the
//    background and makes 40-47 bright; 7 and 27 set and clear reverse.
//    22, 25, 39 and 49 do nothing. Reverse draws the background in the
//    foreground's colour less its brightness, and the foreground in the
//    background's colour plus it. The picture's colours are 4 bits, so a
//    colour counted past 15 is drawn as its low 4 bits.
//  - The picture ends at the last row a character was written on (even off
//    its right edge); it is always at least one row tall.
// Where this reading departs from ansilove's: a move down (ESC[nB, ESC[H,
// ESC[u, or ESC[nA from a row wrapped below 0) goes no lower than one
// screen below the rows the text has gone down by itself (see the class).

namespace {

constexpr unsigned char kTab = '\t';
constexpr unsigned char kLineFeed = '\n';
constexpr unsigned char kCarriageReturn = '\r';
constexpr unsigned char kEndOfFile = 26;
constexpr unsigned char kEscape = 27;
constexpr size_t kSequenceSpan = 14;
constexpr std::string_view kCommands = "HfABCDsuJmphlKt";

int32_t Plus(int32_t value, uint32_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + amount);
}

int32_t Minus(int32_t value, uint32_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) - amount);
}

// strtonum(text, 0, UINT32_MAX): leading blanks and a sign, digits, nothing
// after them; 0 for anything else or out of range.
uint32_t Number(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t digits = at;
  uint64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min<uint64_t>(value * 10 + (text[at] - '0'), uint64_t{1} << 33);
  }
  if (at == digits || at != text.size()) return 0;
  if (value > std::numeric_limits<uint32_t>::max() || (negative && value != 0)) return 0;
  return static_cast<uint32_t>(value);
}

// strtok(text, ";"): the parameters between semicolons, empty ones skipped.
std::vector<std::string_view> Parameters(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// An ANSI-order colour as drawn (its low 4 bits), in PC order.
uint8_t PcColor(uint32_t ansi) {
  const uint32_t drawn = ansi & 15;
  // The table swaps blue and red, so it also maps ANSI to PC.
  return static_cast<uint8_t>((drawn & 8) | kAnsiColorOfPc[drawn & 7]);
}

}  // namespace

AnsiScreen::AnsiScreen(bool iceColors) : ice_(iceColors) {}

void AnsiScreen::Feed(std::string_view bytes) {
  for (char c : bytes) Step(static_cast<unsigned char>(c));
}

void AnsiScreen::Step(unsigned char byte) {
  switch (state_) {
    case State::kEnd:
      return;
    case State::kText:
      TextByte(byte);
      break;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kSequence;
        sequence_.clear();
      } else {
        state_ = State::kText;
        TextByte(byte);
      }
      break;
    case State::kSequence:
      if (kCommands.find(static_cast<char>(byte)) != std::string_view::npos) {
        state_ = State::kText;
        // ansilove copies the parameters with strndup: a NUL ends them.
        std::string_view parameters = sequence_;
        parameters = parameters.substr(0, parameters.find('\0'));
        Perform(parameters, static_cast<char>(byte));
        sequence_.clear();
      } else {
        sequence_ += static_cast<char>(byte);
        if (sequence_.size() == kSequenceSpan) GiveUpSequence();
      }
      break;
  }
  NoteCursorRow();
}

void AnsiScreen::TextByte(unsigned char byte) {
  if (column_ == kScreenColumns) NextRow();
  switch (byte) {
    case kLineFeed:
      NextRow();
      break;
    case kCarriageReturn:
      break;
    case kTab:
      column_ = Plus(column_, 8);
      break;
    case kEndOfFile:
      state_ = State::kEnd;
      break;
    case kEscape:
      state_ = State::kEscape;
      break;
    default:
      Put(byte);
  }
}

void AnsiScreen::GiveUpSequence() {
  const std::string rest = sequence_.substr(1);
  sequence_.clear();
  state_ = State::kText;
  for (char c : rest) Step(static_cast<unsigned char>(c));
}

void AnsiScreen::Perform(std::string_view parameters, char command) {
  const uint32_t count = std::max<uint32_t>(Number(parameters), 1);
  switch (command) {
    case 'H':
    case 'f': {
      const std::vector<std::string_view> numbers = Parameters(parameters);
      uint32_t line = 1;
      uint32_t column = 1;
      if (!parameters.empty() && parameters[0] == ';') {
        if (!numbers.empty()) column = Number(numbers[0]);
      } else {
        if (!numbers.empty()) line = Number(numbers[0]);
        if (numbers.size() > 1) column = Number(numbers[1]);
      }
      row_ = static_cast<int32_t>(line - 1);
      column_ = static_cast<int32_t>(column - 1);
      break;
    }
    case 'A':
      row_ = std::max(Minus(row_, count), 0);
      break;
    case 'B':
      row_ = Plus(row_, count);
      break;
    case 'C':
      column_ = std::min(Plus(column_, count), kScreenColumns);
      break;
    case 'D':
      column_ = std::max(Minus(column_, count), 0);
      break;
    case 's':
      savedRow_ = row_;
      savedColumn_ = column_;
      break;
    case 'u':
      row_ = savedRow_;
      column_ = savedColumn_;
      break;
    case 'J':
      if (Number(parameters) == 2) ClearAll();
      break;
    case 'm':
      SelectGraphicRendition(parameters);
      break;
    default:  // p, h, l, K, t
      break;
  }
  KeepRowOnScreen();
}

void AnsiScreen::SelectGraphicRendition(std::string_view parameters) {
  for (std::string_view parameter : Parameters(parameters)) {
    const uint32_t value = Number(parameter);
    if (value == 0) {
      fg_ = 7;
      bg_ = 0;
      bold_ = blink_ = invert_ = false;
    } else if (value == 1) {
      fg_ += 8;
      bold_ = true;
    } else if (value == 5) {
      if (ice_) bg_ += 8;
      blink_ = true;
    } else if (value == 7) {
      invert_ = true;
    } else if (value == 27) {
      invert_ = false;
    } else if (value >= 30 && value <= 37) {
      fg_ = value - 30 + (bold_ ? 8 : 0);
    } else if (value >= 40 && value <= 47) {
      bg_ = value - 40 + (blink_ && ice_ ? 8 : 0);
    }
  }
}

void AnsiScreen::Put(unsigned char ch) {
  lastRowWritten_ = std::max(lastRowWritten_, row_);
  // Above the window is lost whether its rows were handed out yet or not,
  // so that the picture does not depend on how the file was fed.
  const bool inWindow = row_ >= std::max(firstRow_, WindowTop());
  if (inWindow && column_ >= 0 && column_ < kScreenColumns) {
    const auto index = static_cast<size_t>(row_ - firstRow_);
    if (index >= rows_.size()) rows_.resize(index + 1, ScreenRow(kScreenColumns));
    ScreenCell& cell = rows_[index][static_cast<size_t>(column_)];
    cell.ch = ch;
    cell.fg = PcColor(invert_ ? bg_ + (fg_ & 8) : fg_);
    cell.bg = PcColor(invert_ ? fg_ % 8 : bg_);
    cell.blink = blink_ && !ice_;
  }
  column_ = Plus(column_, 1);
}

void AnsiScreen::ClearAll() {
  row_ = column_ = 0;
  lastRowWritten_ = lowestCursorRow_ = 0;
  if (firstRow_ > 0) cleared_ = true;
  rows_.clear();
  firstRow_ = 0;
}

void AnsiScreen::NextRow() {
  row_ = Plus(row_, 1);
  column_ = 0;
  ++rowsGoneDown_;
}

void AnsiScreen::KeepRowOnScreen() {
  const int64_t lowest = rowsGoneDown_ + kScreenRows - 1;
  if (row_ <= lowest) return;
  row_ = static_cast<int32_t>(lowest);
  clamped_ = true;
}

void AnsiScreen::NoteCursorRow() { lowestCursorRow_ = std::max(lowestCursorRow_, row_); }

std::vector<ScreenRow> AnsiScreen::TakeRowsBefore(int64_t end) {
  std::vector<ScreenRow> out;
  for (; firstRow_ < end; ++firstRow_) {
    if (rows_.empty()) {
      out.emplace_back(kScreenColumns);
    } else {
      out.push_back(std::move(rows_.front()));
      rows_.pop_front();
    }
  }
  return out;
}

int64_t AnsiScreen::WindowTop() const { return int64_t{lowestCursorRow_} - kWindowRows + 1; }

std::vector<ScreenRow> AnsiScreen::TakeSettledRows() {
  return TakeRowsBefore(std::min(WindowTop(), int64_t{lastRowWritten_} + 1));
}

bool AnsiScreen::TakeClear() { return std::exchange(cleared_, false); }

std::vector<ScreenRow> AnsiScreen::Finish() {
  // At the end of the file a sequence without its command is given up as in
  // the middle; an ESC left alone, or ESC[ with nothing after it, is dropped.
  while (state_ == State::kSequence && !sequence_.empty()) GiveUpSequence();
  state_ = State::kEnd;
  return TakeRowsBefore(int64_t{lastRowWritten_} + 1);
}

std::string RowsAsAnsi(const std::vector<ScreenRow>& rows, bool iceColors) {
  std::string out;
  out.reserve(rows.size() * (kScreenColumns + 16));
  ScreenCell drawn;  // the colours a fresh reader starts with
  for (const ScreenRow& row : rows) {
    for (const ScreenCell& cell : row) {
      if (cell.fg != drawn.fg || cell.bg != drawn.bg || cell.blink != drawn.blink) {
        // Bold brightens the foreground; blink brightens the background with
        // iCE colours and sets the blink attribute without them.
        const bool five = iceColors ? cell.bg >= 8 : cell.blink;
        out += "\x1b[0;";
        if (cell.fg >= 8) out += "1;";
        if (five) out += "5;";
        out += '3';
        out += static_cast<char>('0' + kAnsiColorOfPc[cell.fg & 7]);
        out += ";4";
        out += static_cast<char>('0' + kAnsiColorOfPc[cell.bg & 7]);
        out += 'm';
        drawn = cell;
      }
      out += static_cast<char>(cell.ch);
    }
  }
  return out;
}
