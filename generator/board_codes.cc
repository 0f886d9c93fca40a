#include "generator/board_codes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Board, std::string_view>, 9> kNames = {{
    {Board::kGeneric, "generic"},
    {Board::kSynchronet, "synchronet"},
    {Board::kSynchronetOld, "synchronet-old"},
    {Board::kMystic, "mystic"},
    {Board::kEnigma, "enigma"},
    {Board::kWwiv, "wwiv"},
    {Board::kPcboard, "pcboard"},
    {Board::kRenegade, "renegade"},
    {Board::kTelegard, "telegard"},
}};

// The byte at `i`, or the blank that follows the text in the file.
unsigned char At(std::string_view text, size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(unsigned char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsAlnum(unsigned char c) { return IsLetter(c) || IsDigit(c); }
bool IsHex(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsOneOf(unsigned char c, std::string_view set) { return set.find(char(c)) != set.npos; }
bool SameLetter(unsigned char c, char upper) { return (c & ~0x20) == upper; }

// Whether `text` has the letters `word` (upper case) at `i`, in any case.
bool HasWordAt(std::string_view text, size_t i, std::string_view word) {
  for (size_t k = 0; k < word.size(); ++k) {
    if (!SameLetter(At(text, i + k), word[k])) return false;
  }
  return true;
}

// An '@' that a later '@' closes with no blank in between: "@NAME@",
// "@NAME:args@", "@@". A blank ends such a code on the boards that read them,
// so a code never reaches past the text into the rest of the file line.
bool ClosedByAt(std::string_view text, size_t i) {
  const size_t close = text.find('@', i + 1);
  return close != text.npos && text.substr(i + 1, close - i - 1).find(' ') == text.npos;
}

// Synchronet (putmsg.cpp, atcodes.cpp): @-codes of any name, digits and
// punctuation included ("@80COLS@", "@!L@" and "@~hot@" are codes too), and
// "@IFSEC=", which development builds close at the next '@' anywhere after
// it, blanks and lines between; the sysop's extra attribute codes @Xhh,
// @hh@, |nn and |x; and the conversion of `[ and a CP437 dot before '[' into
// ESC [ (up to 3.18).
bool StartsSynchronetCode(std::string_view text, size_t i) {
  const unsigned char next = At(text, i + 1);
  switch (At(text, i)) {
    case '@':
      return ClosedByAt(text, i) ||
             (HasWordAt(text, i + 1, "IFSEC") && IsOneOf(At(text, i + 6), "=:")) ||
             (next == 'X' && IsHex(At(text, i + 2)) && IsHex(At(text, i + 3)));
    case '|':
      return IsLetter(next) || (IsDigit(next) && IsDigit(At(text, i + 2)));
    case '`':
    case 0xFA:
      return next == '[';
  }
  return false;
}

// Mystic (bbs_io.pas): '|' takes the next two bytes of the file as a code,
// whatever they are; after a blank those may be the '|' of a colour code
// of orvo's own, so every '|' counts.
bool StartsMysticCode(std::string_view text, size_t i) { return At(text, i) == '|'; }

// ENiGMA½ (ansi_escape_parser.js): '%' and two upper-case letters between
// escape sequences. Its pipe colours apply to strings, not to art.
bool StartsEnigmaCode(std::string_view text, size_t i) {
  return At(text, i) == '%' && IsUpper(At(text, i + 1)) && IsUpper(At(text, i + 2));
}

// WWIV (output.cpp): |n and |nn colours, |#n, |@x macros, |[ cursor codes,
// |{...} expressions, and the older |B background code.
bool StartsWwivCode(std::string_view text, size_t i) {
  const unsigned char next = At(text, i + 1);
  return At(text, i) == '|' && (IsDigit(next) || IsOneOf(next, "#@{[B"));
}

// PCBoard and icy_board (state/mod.rs, macro_parser.rs): every '@' starts
// a code, @Xhh colours, @NAME@ macros, or @-text that ends at the next blank
// and drops it.
bool StartsPcboardCode(std::string_view text, size_t i) { return At(text, i) == '@'; }

// Renegade (COMMON.PAS PrintMain, MCI): %XX codes in either case, digits and
// '#', '+', '-' included (%D1, %F#, %C+); "%D" before anything but 'E' loses
// its '%' while a file is shown; |nn colours; ^n colours.
bool StartsRenegadeCode(std::string_view text, size_t i) {
  const unsigned char next = At(text, i + 1), after = At(text, i + 2);
  switch (At(text, i)) {
    case '%':
      return SameLetter(next, 'D') || (IsAlnum(next) && (IsAlnum(after) || IsOneOf(after, "#+-")));
    case '|':
      return IsDigit(next) && IsDigit(after);
    case '^':
      return IsDigit(next);
  }
  return false;
}

// Telegard (common.pas printa1): a line without escape sequences loses every
// '@' with the character after it (@7 clears, @9 pauses), and every line
// takes @1-@6, @! and @#; for callers without colour, every '^' goes with the
// character after it.
bool StartsTelegardCode(std::string_view text, size_t i) {
  return At(text, i) == '@' || At(text, i) == '^';
}

bool StartsCode(Board board, std::string_view text, size_t i) {
  switch (board) {
    case Board::kGeneric:
      return false;
    case Board::kSynchronet:
    case Board::kSynchronetOld:
      return StartsSynchronetCode(text, i);
    case Board::kMystic:
      return StartsMysticCode(text, i);
    case Board::kEnigma:
      return StartsEnigmaCode(text, i);
    case Board::kWwiv:
      return StartsWwivCode(text, i);
    case Board::kPcboard:
      return StartsPcboardCode(text, i);
    case Board::kRenegade:
      return StartsRenegadeCode(text, i);
    case Board::kTelegard:
      return StartsTelegardCode(text, i);
  }
  return false;
}

}  // namespace

bool BoardFromName(std::string_view name, Board* board) {
  for (const auto& [value, text] : kNames) {
    if (text == name) {
      *board = value;
      return true;
    }
  }
  return false;
}

std::string_view BoardName(Board board) {
  for (const auto& [value, text] : kNames) {
    if (value == board) return text;
  }
  return {};
}

std::vector<std::string_view> BoardNames() {
  std::vector<std::string_view> names;
  names.reserve(kNames.size());
  for (const auto& [value, text] : kNames) names.push_back(text);
  return names;
}

void FindCodeSigils(Board board, std::string_view text, std::vector<size_t>* at) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCode(board, text, i)) at->push_back(i);
  }
}

std::string_view DocumentedEscape(Board board, char sigil) {
  // Synchronet 3.20d and later show "@AT@" as '@', Mystic (from 1.07) "|PI"
  // as '|'.
  if (board == Board::kSynchronet && sigil == '@') return "@AT@";
  if (board == Board::kMystic && sigil == '|') return "|PI";
  return {};
}

bool SequenceEndsCode(Board board, char sigil) {
  return sigil != '@' || (board != Board::kPcboard && board != Board::kSynchronetOld);
}

char LookAlike(char sigil) {
  switch (static_cast<unsigned char>(sigil)) {
    case '@':
      return '\x86';  // a with ring above: an 'a' with a ring, like the at sign
    case '|':
      return '\xB3';  // light vertical
    case '%':
      return '\xF6';  // division sign: two dots and a stroke, not read as a digit
    case '^':
      return '\xFC';  // superscript n: a small raised arch where the caret sits
    case '`':
      return '\'';
    case 0xFA:
      return '\xF9';  // bullet operator, the slightly larger dot
  }
  return sigil;
}
