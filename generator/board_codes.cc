#include "generator/board_codes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Board, std::string_view>, 8> kNames = {{
    {Board::kGeneric, "generic"},
    {Board::kSynchronet, "synchronet"},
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

// An '@' that a later '@' closes with no blank in between: "@NAME@",
// "@NAME:args@", "@@". A blank ends such a code on the boards that read them,
// so a code never reaches past the text into the rest of the file line.
bool ClosedByAt(std::string_view text, size_t i) {
  const size_t close = text.find('@', i + 1);
  return close != text.npos && text.substr(i + 1, close - i - 1).find(' ') == text.npos;
}

// Synchronet (putmsg.cpp, atcodes.cpp): @-codes of any name, digits and
// punctuation included ("@80COLS@", "@!L@" and "@~hot@" are codes too); the
// sysop's extra attribute codes @Xhh, @hh@, |nn and |x; and the older
// conversion of `[ and a CP437 dot or u-acute before '[' into ESC [.
bool StartsSynchronetCode(std::string_view text, size_t i) {
  const unsigned char next = At(text, i + 1);
  switch (At(text, i)) {
    case '@':
      return ClosedByAt(text, i) ||
             (next == 'X' && IsHex(At(text, i + 2)) && IsHex(At(text, i + 3)));
    case '|':
      return IsLetter(next) || (IsDigit(next) && IsDigit(At(text, i + 2)));
    case '`':
    case 0xFA:
    case 0xA3:
      return next == '[';
  }
  return false;
}

// Mystic (bbs_io.pas): '|' takes the next two characters as a code, and a
// known first character is enough to swallow both; codes are added in each
// release, so any '|' before a non-blank counts.
bool StartsMysticCode(std::string_view text, size_t i) {
  return At(text, i) == '|' && At(text, i + 1) != ' ';
}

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

// PCBoard and icy_board (macro_parser.rs, state/mod.rs): @Xhh colours in
// either case (an '@X' not followed by hex still loses its X), @URL:...@,
// whose link text may hold blanks and so may close past the text, and
// @NAME@ macros of any case, "@@" included.
bool StartsPcboardCode(std::string_view text, size_t i) {
  if (At(text, i) != '@') return false;
  const std::string_view rest = text.substr(i + 1);
  const bool url = rest.size() >= 4 && (rest[0] | 0x20) == 'u' && (rest[1] | 0x20) == 'r' &&
                   (rest[2] | 0x20) == 'l' && rest[3] == ':';
  return url || (At(text, i + 1) | 0x20) == 'x' || ClosedByAt(text, i);
}

// Renegade (common.pas printmain): %XX codes in either case, digits and '#'
// included (%D1, %F#); |nn colours; ^n colours.
bool StartsRenegadeCode(std::string_view text, size_t i) {
  const unsigned char next = At(text, i + 1), after = At(text, i + 2);
  switch (At(text, i)) {
    case '%':
      return IsAlnum(next) && (IsAlnum(after) || after == '#');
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
  // Synchronet 3.20d and later show "@AT@" as '@'.
  if (board == Board::kSynchronet && sigil == '@') return "@AT@";
  return {};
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
    case 0xA3:
      return '\x97';  // u with grave, the u-acute's mirror
  }
  return sigil;
}
