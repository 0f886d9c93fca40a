// A colour file's bytes read the way ansilove (libansilove's ANSi loader)
// reads them, so that the web page of the news draws what ansilove draws.
#ifndef ORVO_GENERATOR_ANSI_SCREEN_H_
#define ORVO_GENERATOR_ANSI_SCREEN_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// PC colours: foreground 0-15 (bold adds 8), background 0-7 (0-15 with iCE
// colours). `blink` is set only without iCE colours, where ansilove keeps
// the background dark and a terminal would blink the character.
struct ScreenCell {
  unsigned char ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool blink = false;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using ScreenRow = std::vector<ScreenCell>;  // kScreenColumns cells

inline constexpr int kScreenColumns = 80;

// Reads a colour file's bytes as ansilove does, 80 columns wide, rows
// growing downwards from the top of the file (or of the last ESC[2J).
//
// Rows grow only with what the file writes: the cursor goes at most one
// screen (kScreenRows) below the rows its text has gone down by itself (its
// line ends and its lines wrapped at column 80). ansilove follows ESC[nB,
// ESC[H and ESC[u to any row (the 13 bytes ESC[1000000BX make a million
// rows there); here such a move stops on that lowest row, and so a file of
// N bytes makes at most N + 25 rows.
class AnsiScreen {
 public:
  static constexpr int kScreenRows = 25;

  // ansilove has no limit on how far a sequence moves the cursor up (ESC[nA
  // takes any 32-bit count; ESC[H and ESC[u jump to any row), so no window
  // is exact. A file made for a caller's screen moves within that screen, and
  // the tallest PC text screen (VGA) has 50 lines: the window holds the
  // lowest row the cursor has reached and the 49 above it. What a later
  // sequence writes above the window is lost; the cursor still goes there,
  // so the rows after it stay right.
  static constexpr int kWindowRows = 50;

  // `iceColors` as ansilove's -i: ansilove does not take it from the SAUCE
  // record's flag by itself.
  explicit AnsiScreen(bool iceColors = false);

  // Takes the next bytes of the file; a sequence may span two calls.
  void Feed(std::string_view bytes);

  // Rows above the window, up to the last row written so far: handed out
  // once, in order.
  std::vector<ScreenRow> TakeSettledRows();

  // Whether an ESC[2J has wiped rows already handed out since the last call.
  // ansilove draws only what follows the last ESC[2J, so whoever took those
  // rows drops what it made of them.
  bool TakeClear();

  // The end of the file: every row not handed out yet, up to the last one
  // written. ansilove's picture is at least one row tall, so an empty file
  // gives one blank row.
  std::vector<ScreenRow> Finish();

  // Whether a cursor move has been stopped on the lowest row, where ansilove
  // would have gone further (and drawn another picture).
  bool Clamped() const { return clamped_; }

 private:
  enum class State { kText, kEscape, kSequence, kEnd };

  void Step(unsigned char byte);
  void TextByte(unsigned char byte);
  void GiveUpSequence();
  void Perform(std::string_view parameters, char command);
  void SelectGraphicRendition(std::string_view parameters);
  void Put(unsigned char ch);
  void ClearAll();
  void NoteCursorRow();
  int64_t WindowTop() const;
  void NextRow();
  void KeepRowOnScreen();
  std::vector<ScreenRow> TakeRowsBefore(int64_t end);

  bool ice_;
  State state_ = State::kText;
  std::string sequence_;  // the bytes after ESC[ so far

  // ansilove's attributes: colours in ANSI order, counted up without a
  // limit (a second bold adds 8 again) and cut to 4 bits when drawn.
  uint32_t fg_ = 7;
  uint32_t bg_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool invert_ = false;

  int32_t row_ = 0;
  int32_t column_ = 0;
  int32_t savedRow_ = 0;
  int32_t savedColumn_ = 0;
  int32_t lastRowWritten_ = 0;  // ansilove's rowMax: the picture's last row
  int32_t lowestCursorRow_ = 0;
  int64_t rowsGoneDown_ = 0;  // line ends and wraps so far, the whole file's
  bool clamped_ = false;

  std::deque<ScreenRow> rows_;  // rows firstRow_ onwards, as far as written
  int64_t firstRow_ = 0;        // the first row not handed out
  bool cleared_ = false;
};

// `rows` (as read with `iceColors`) written as a colour file that reads
// back, here and in ansilove, as exactly these rows: every row's 80 cells
// without a line end (the next character wraps), and a colour sequence
// before each cell whose colours differ from the one before.
std::string RowsAsAnsi(const std::vector<ScreenRow>& rows, bool iceColors);

#endif  // ORVO_GENERATOR_ANSI_SCREEN_H_
