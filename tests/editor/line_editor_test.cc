/*
 * Runs EditLine on a headless machine with scripted keys and checks the text, the cursor, the
 * bells and the screen it leaves. A test queues its keys, ends them with Enter or Esc, places the
 * cursor on the field's first cell and calls EditLine, which works through the queue and returns
 * the character of the key that ended the edit. A field holds its cells, padded with blanks to
 * full capacity, and a separate length, so typed blanks can be told from padding. While the edit
 * runs its picture goes to the display; afterwards the screen cells and the field hold the result.
 */
#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/bios.h"
#include "terminal/key_decoder.h"
#include "tests/support/headless_pc.h"

namespace {

// Control characters are numbered from the letter's place in the alphabet: 'G' gives 7 and 'Y'
// gives 25. The letter must be a capital, as a small one would give a code far outside that range.
BiosKey Ctrl(char letter) { return KeyForCharacter(static_cast<uint8_t>(letter - 'A' + 1)); }
// Keys without a character carry 0 in its place and are told apart by the scan code alone.
BiosKey Extended(uint8_t scanCode) { return {0, scanCode}; }
const BiosKey kLeft = Extended(scan::kLeft), kRight = Extended(scan::kRight);
const BiosKey kHome = Extended(scan::kHome), kEnd = Extended(scan::kEnd);
const BiosKey kDel = Extended(scan::kDelete), kIns = Extended(scan::kInsert);
const BiosKey kBackspace{8, scan::kBackspace};

// What one run leaves behind. The cursor is counted from the field's first cell, starting at 0,
// and not from the edge of the screen.
struct Edit {
  std::string text;
  int cursor;
  int bells;
};

constexpr int kRow = 9, kColumn = 33;

// Runs EditLine on `start` in a field of `width` cells with `keys`, then Enter.
Edit RunEdit(const std::string& start, int width, CharClasses mask,
             const std::vector<BiosKey>& keys, bool insert = false, const std::string& typed = {}) {
  HeadlessPc h;
  // The order is fixed: first `keys`, then the typed text, then Enter. A case therefore moves the
  // cursor or switches the mode with `keys` and sees the effect in what is typed after.
  for (const BiosKey& key : keys) h.keys.steps.push_back({key, 0});
  h.Text(typed);
  h.Keys({keys::kEnter});
  EditField field;
  // `start` must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
  // count of blanks.
  field.cells = start + std::string(width - start.size(), ' ');
  field.length = static_cast<int>(start.size());
  // EditLine takes this position as the field's first cell and begins with the cursor behind the
  // text. With "abcdef", three Lefts lead from 6 to 3, and typing XY there gives "abcXYf".
  SetCursorPosition(h.pc, kRow, kColumn);
  EXPECT_EQ(EditLine(h.pc, field, mask, 0x71, insert), 13);
  // The length cuts off the padding, so the text compares equal to what was typed. The cursor
  // stays where the edit left it, which makes its distance from the first column the final
  // position in the field.
  return {field.cells.substr(0, field.length), h.pc.cursor.column - kColumn, h.display.bells};
}

TEST(EditLineTest, KeysAgainstATable) {
  struct Case {
    const char* what;
    // With `width`, this also decides whether the field starts full. In a full field the cursor
    // rests on the last cell, 11 of 12, and not behind it.
    std::string start;
    int width;
    CharClasses mask;
    std::vector<BiosKey> keys;
    std::string typed;  // typed after the keys
    bool insert;
    Edit expected;
  };
  // Exactly as long as the field is wide, so one more character is the first that does not fit.
  const std::string twelve = "ABCDEFGHIJKL";
  // A refused key rings once and changes nothing: "a -4" in a digits field gives three bells and
  // "4". A full field rings for a character typed at its end, but drops one inserted further left
  // silently. Ctrl+Q changes the meaning of the next key alone. With "abc", Ctrl+Q Ctrl+S goes to
  // 0, two plain Ctrl+D go to 2, and Ctrl+Q Ctrl+D goes to the end, 3.
  const Case cases[] = {
      {"empty value, Enter", "", 12, CharClasses::kText, {}, "", false, {"", 0, 0}},
      {"twelve fill the field, the cursor on the last cell",
       "",
       12,
       CharClasses::kText,
       {},
       twelve,
       false,
       {twelve, 11, 0}},
      {"a thirteenth rings", "", 12, CharClasses::kText, {}, twelve + "M", false, {twelve, 11, 1}},
      {"a thirteenth rings in insert mode too",
       "",
       12,
       CharClasses::kText,
       {},
       twelve + "M",
       true,
       {twelve, 11, 1}},
      {"insert into a full field drops silently",
       twelve,
       12,
       CharClasses::kText,
       {kHome},
       "x",
       true,
       {twelve, 0, 0}},
      {"overwrite in the middle keeps the length",
       "abcdef",
       12,
       CharClasses::kText,
       {kLeft, kLeft, kLeft},
       "XY",
       false,
       {"abcXYf", 5, 0}},
      {"overwrite at the end grows",
       "abc",
       12,
       CharClasses::kText,
       {},
       "de",
       false,
       {"abcde", 5, 0}},
      {"insert in the middle",
       "abcdef",
       12,
       CharClasses::kText,
       {kHome, kRight},
       "XY",
       true,
       {"aXYbcdef", 3, 0}},
      {"backspace at the first cell rings",
       "ab",
       12,
       CharClasses::kText,
       {kHome, kBackspace},
       "",
       false,
       {"ab", 0, 1}},
      {"backspace deletes before the cursor",
       "abcd",
       12,
       CharClasses::kText,
       {kLeft, kBackspace},
       "",
       false,
       {"abd", 2, 0}},
      {"character 127 is backspace",
       "abcd",
       12,
       CharClasses::kText,
       {{127, scan::kBackspace}},
       "",
       false,
       {"abc", 3, 0}},
      {"left at the start and right at the end are silent",
       "ab",
       12,
       CharClasses::kText,
       {kRight, kHome, kLeft},
       "",
       false,
       {"ab", 0, 0}},
      {"del at the end does nothing",
       "ab",
       12,
       CharClasses::kText,
       {kDel},
       "",
       false,
       {"ab", 2, 0}},
      {"del and ctrl+G delete under the cursor",
       "abcd",
       12,
       CharClasses::kText,
       {kHome, kDel, Ctrl('G')},
       "",
       false,
       {"cd", 0, 0}},
      {"digits only refuses letters, blanks and signs",
       "",
       2,
       CharClasses::kDigitsOnly,
       {},
       "a -4",
       false,
       {"4", 1, 3}},
      {"text classes refuse high characters",
       "",
       12,
       CharClasses::kText,
       {{0xE9, 0}},
       "",
       false,
       {"", 0, 1}},
      {"any char takes every code from 32 up",
       "",
       31,
       CharClasses::kAnyChar,
       {{0xE9, 0}, {0xFF, 0}},
       " ~",
       false,
       {"\xE9\xFF ~", 4, 0}},
      {"ctrl+Y alone rings",
       "abc",
       12,
       CharClasses::kText,
       {kHome, Ctrl('Y')},
       "",
       false,
       {"abc", 0, 1}},
      {"ctrl+Q ctrl+Y deletes to the end",
       "abcd",
       12,
       CharClasses::kText,
       {kHome, kRight, Ctrl('Q'), Ctrl('Y')},
       "",
       false,
       {"a", 1, 0}},
      {"ctrl+end deletes to the end",
       "abcd",
       12,
       CharClasses::kText,
       {kLeft, kLeft, Extended(scan::kCtrlEnd)},
       "",
       false,
       {"ab", 2, 0}},
      {"ctrl+Q left is just left",
       "abc",
       12,
       CharClasses::kText,
       {Ctrl('Q'), kLeft},
       "",
       false,
       {"abc", 2, 0}},
      {"ctrl+Q ctrl+S and ctrl+Q ctrl+D go home and end",
       "abc",
       12,
       CharClasses::kText,
       {Ctrl('Q'), Ctrl('S'), Ctrl('D'), Ctrl('D'), Ctrl('Q'), Ctrl('D')},
       "",
       false,
       {"abc", 3, 0}},
      {"ctrl+S and ctrl+D move by one",
       "abc",
       12,
       CharClasses::kText,
       {Ctrl('S'), Ctrl('S'), Ctrl('D')},
       "",
       false,
       {"abc", 2, 0}},
      {"tab, F2, up, down and the page keys ring",
       "ab",
       12,
       CharClasses::kText,
       {{9, scan::kTab},
        Extended(scan::kF1 + 1),
        Extended(scan::kUp),
        Extended(scan::kDown),
        Ctrl('E'),
        Ctrl('X'),
        Ctrl('R'),
        Ctrl('C')},
       "",
       false,
       {"ab", 2, 8}},
      {"a blank typed at the end is kept",
       "ab",
       12,
       CharClasses::kText,
       {},
       " ",
       false,
       {"ab ", 3, 0}},
      {"ins switches to inserting",
       "abc",
       12,
       CharClasses::kText,
       {kHome, kIns},
       "X",
       false,
       {"Xabc", 1, 0}},
      {"ctrl+V switches to inserting",
       "abc",
       12,
       CharClasses::kText,
       {kHome, Ctrl('V')},
       "X",
       false,
       {"Xabc", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edit edit = RunEdit(c.start, c.width, c.mask, c.keys, c.insert, c.typed);
    EXPECT_EQ(edit.text, c.expected.text);
    EXPECT_EQ(edit.cursor, c.expected.cursor);
    EXPECT_EQ(edit.bells, c.expected.bells);
  }
}

// A field that holds 40 characters and shows 10 scrolls to keep the
// cursor in view; every key works on the whole text.
TEST(EditLineTest, LongFieldsScrollSideways) {
  // Letters and digits do not repeat, so the first character in view tells how far the field has
  // scrolled: "d" on the left means an offset of 3.
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40
  struct Case {
    const char* what;
    std::string start;
    std::vector<BiosKey> keys;
    std::string typed;
    std::string shown;  // the 10 cells on the screen at the end
    int cursor;         // its screen column, from the field's first
    std::string result;
  };
  // Twelve Rights from the start put the cursor at 12. The view of 10 cells must then begin at 12
  // - 9 = 3, which shows "defghijklm" with the cursor in column 9.
  const std::vector<BiosKey> right12(12, kRight);
  std::vector<BiosKey> homeRight12{kHome};
  homeRight12.insert(homeRight12.end(), right12.begin(), right12.end());
  // Five Lefts bring the cursor from 12 back to 7. That is still inside the view from 3 to 12, so
  // the view stays and the cursor shows in column 4.
  std::vector<BiosKey> backFive = homeRight12;
  backFive.insert(backFive.end(), 5, kLeft);
  // Fifteen of 40 characters go, which leaves 25 and the cursor at 25. The view moves back to
  // begin at 16, the "q", with nine characters and one empty cell.
  const std::vector<BiosKey> backFifteen(15, kBackspace);
  // Deletes character 12, the "m", on the right edge of the view; the "n" from beyond the edge
  // moves into its place.
  std::vector<BiosKey> delInTheMiddle = homeRight12;
  delInTheMiddle.push_back(kDel);
  // Cells of the view behind the end of the text are drawn with this character. With 20 characters
  // and the cursor at 20 the view begins at 11, so nine letters and one such cell show.
  const std::string fill(10, '\xFE');
  const Case cases[] = {
      {"the cursor after the text",
       text.substr(0, 20),
       {},
       "",
       "lmnopqrst" + fill.substr(0, 1),
       9,
       text.substr(0, 20)},
      {"home shows the start",
       text.substr(0, 20),
       {kHome},
       "",
       "abcdefghij",
       0,
       text.substr(0, 20)},
      {"moving right scrolls", text.substr(0, 20), homeRight12, "", "defghijklm", 9,
       text.substr(0, 20)},
      {"moving back within the view does not", text.substr(0, 20), backFive, "", "defghijklm", 4,
       text.substr(0, 20)},
      {"a full field shows its end, the cursor on its last cell",
       text,
       {},
       "",
       "456789ABCD",
       9,
       text},
      {"typing past the view",
       "",
       {},
       "0123456789abcde",
       "6789abcde" + fill.substr(0, 1),
       9,
       "0123456789abcde"},
      {"del in the middle works on the whole text", text, delInTheMiddle, "", "defghijkln", 9,
       text.substr(0, 12) + text.substr(13)},
      {"ctrl+end empties the rest",
       text.substr(0, 20),
       {kHome, Extended(scan::kCtrlEnd)},
       "",
       fill,
       0,
       ""},
      {"backspacing at the end brings the text before it back", text, backFifteen, "",
       "qrstuvwxy" + fill.substr(0, 1), 9, text.substr(0, 25)},
      {"insert in front of a long text",
       text.substr(0, 20),
       {kHome, kIns},
       "XY",
       "XYabcdefgh",
       2,
       "XY" + text.substr(0, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPc h;
    for (const BiosKey& key : c.keys) h.keys.steps.push_back({key, 0});
    h.Text(c.typed);
    h.Keys({keys::kEnter});
    // The cells make up the full 40 characters the field can hold, while the last value limits
    // what is on the screen to 10.
    EditField field{c.start + std::string(40 - c.start.size(), ' '),
                    static_cast<int>(c.start.size()), 10};
    bool insert = false;
    SetCursorPosition(h.pc, kRow, kColumn);
    EditLine(h.pc, field, CharClasses::kText, 0x71, insert);
    EXPECT_EQ(Cells(h.pc, kRow, kColumn, kColumn + 9), c.shown);
    // The column is taken from the cursor as the display last showed it, so it tells the place in
    // the view and not the place in the text.
    EXPECT_EQ(h.display.lastCursor.column - kColumn, c.cursor);
    EXPECT_EQ(field.cells.substr(0, field.length), c.result);
    EXPECT_EQ(Cells(h.pc, kRow, kColumn + 10, kColumn + 10), " ");  // nothing past the view
  }
}

TEST(EditLineTest, WordMoves) {
  const BiosKey wordLeft = Extended(scan::kCtrlLeft), wordRight = Extended(scan::kCtrlRight);
  struct Case {
    std::string start;
    std::vector<BiosKey> keys;
    int cursor;
  };
  // From the end of "AB CD", position 5, word left stops at 3 and then 0, and word right goes to 3
  // and then to the end at 5. Blanks between the cursor and a word are skipped: "AB  " goes from 4
  // straight to 0. With no word further left, as in " AB" from 1, the move ends at 0. Ctrl+A and
  // Ctrl+F do the same as the arrow keys with Ctrl.
  const Case cases[] = {
      {"AB CD", {wordLeft}, 3},
      {"AB CD", {wordLeft, wordLeft}, 0},
      {"AB CD", {wordLeft, wordLeft, wordRight}, 3},
      {"AB CD", {wordLeft, wordLeft, wordRight, wordRight}, 5},
      {"AB CD", {Ctrl('A'), Ctrl('A'), Ctrl('F')}, 3},
      {" AB", {wordLeft}, 1},
      {" AB", {wordLeft, wordLeft}, 0},
      {"AB  ", {wordLeft}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + "/" + std::to_string(c.cursor));
    EXPECT_EQ(RunEdit(c.start, 12, CharClasses::kText, c.keys).cursor, c.cursor);
  }
}

TEST(EditLineTest, DrawsTheFieldAndShowsTheModeByTheCursor) {
  HeadlessPc h;
  h.Text("ab");
  // Insert comes after the two letters, so it changes no text here; its effect is the cursor's
  // shape and the mode handed back.
  h.Keys({{0, scan::kInsert}, keys::kEsc});
  // Five cells from column 76 end exactly in column 80, so the field's last cell is also the last
  // of the row.
  EditField field{std::string(5, ' '), 0};
  bool insert = false;
  // Set to something other than the block that insert mode shows, so that a shape restored at the
  // end can be told from one left over by the edit.
  h.pc.cursor.shape = CursorShape::kUnderline;
  SetCursorPosition(h.pc, kRow, 76);
  // Esc ends the edit as Enter does, with its own character, 27, as the result. The typed text
  // stays in the cells.
  EXPECT_EQ(EditLine(h.pc, field, CharClasses::kText, 0x71, insert), 27);
  EXPECT_EQ(Cells(h.pc, kRow, 76, 80), "ab\xFE\xFE\xFE");
  EXPECT_EQ(h.pc.video.Attr(kRow, 80), 0x71);
  EXPECT_TRUE(insert);  // the mode lasts beyond the edit
  EXPECT_EQ(h.display.lastCursor.shape, CursorShape::kBlock);
  EXPECT_TRUE(h.display.lastCursor.visible);
  // The shape and visibility in force before come back.
  EXPECT_EQ(h.pc.cursor.shape, CursorShape::kUnderline);
  EXPECT_FALSE(h.pc.cursor.visible);
}

TEST(EditLineTest, CursorPastTheLastColumnShowsOnIt) {
  HeadlessPc h;
  // Five characters from column 76 would put the cursor in column 81, where the screen has no
  // cell.
  h.Text("abcde");
  h.Keys({keys::kEnter});
  EditField field{std::string(5, ' '), 0};
  bool insert = false;
  SetCursorPosition(h.pc, kRow, 76);
  EditLine(h.pc, field, CharClasses::kText, 0x71, insert);
  EXPECT_EQ(h.display.lastCursor.column, 80);
}

// A scrolled field shows "<" and ">" in the cells beside it while text is
// hidden on that side; they hold what they held again once the edit ends.
TEST(EditLineTest, ScrolledFieldsMarkTheHiddenSides) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40
  struct Case {
    const char* what;
    std::vector<BiosKey> keys;
    std::string beside;  // the cells before and after the view
  };
  // Twenty Lefts from the end of 40 characters bring the cursor to about the middle, well past the
  // left edge of the view of 10, so text is hidden on both sides.
  const Case cases[] = {
      {"at the start", {kHome}, " >"},
      {"at the end", {}, "< "},
      {"in between", std::vector<BiosKey>(20, kLeft), "<>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPc h;
    // The marks are gone by the time EditLine returns, so they can be seen only in the frames kept
    // while it ran.
    h.display.keepFrames = true;
    for (const BiosKey& key : c.keys) h.keys.steps.push_back({key, 0});
    h.Keys({keys::kEnter});
    EditField field{text, 40, 10};
    bool insert = false;
    SetCursorPosition(h.pc, kRow, kColumn);
    EditLine(h.pc, field, CharClasses::kText, 0x71, insert);
    const std::vector<uint16_t>& shown = h.display.frames.back();  // as Enter was read
    const std::string row = RowText(shown, kRow);
    // Columns count from 1 but the row's text from 0. The cell before the view, column 32, is
    // therefore at index 31, and the one after it, column 43, at index 42.
    EXPECT_EQ(row.substr(kColumn - 2, 1) + row.substr(kColumn + 9, 1), c.beside);
    // These are read from the screen after the edit, where both cells must be blank again.
    EXPECT_EQ(
        Cells(h.pc, kRow, kColumn - 1, kColumn - 1) + Cells(h.pc, kRow, kColumn + 10, kColumn + 10),
        "  ");
  }
  // A field that shows all it holds has no marks.
  HeadlessPc h;
  h.display.keepFrames = true;
  h.Keys({keys::kEnter});
  // A last value of 0 sets no narrower view, so the field shows its full 10 cells. Three
  // characters fit in them and leave nothing hidden.
  EditField field{"abc" + std::string(7, ' '), 3, 0};
  bool insert = false;
  SetCursorPosition(h.pc, kRow, kColumn);
  EditLine(h.pc, field, CharClasses::kText, 0x71, insert);
  const std::string row = RowText(h.display.frames.back(), kRow);
  EXPECT_EQ(row.substr(kColumn - 2, 1) + row.substr(kColumn + 9, 1), "  ");
}

}  // namespace
