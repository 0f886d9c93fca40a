// The codes each bulletin board package reads in its display files, so that
// news text can be written in a way no board mistakes for a code: where a
// code could begin, which escape the board documents for that character, and
// which code page 437 character can stand in for it.
#ifndef ORVO_GENERATOR_BOARD_CODES_H_
#define ORVO_GENERATOR_BOARD_CODES_H_

#include <cstddef>
#include <string_view>
#include <vector>

// kSynchronetOld is Synchronet before 3.20d, which has no escape for '@'.
enum class Board {
  kGeneric,
  kSynchronet,
  kSynchronetOld,
  kMystic,
  kEnigma,
  kWwiv,
  kPcboard,
  kRenegade,
  kTelegard
};

// "generic", "synchronet", "synchronet-old", "mystic", "enigma", "wwiv",
// "pcboard", "renegade", "telegard"; false for others.
bool BoardFromName(std::string_view name, Board* board);
std::string_view BoardName(Board board);
// Those names, in that order.
std::vector<std::string_view> BoardNames();

// Appends to `at`, in increasing order, the position in `text` of every
// character that starts a code `board` would read there: scanning left to
// right and going on right after each such character (the sigil), so that a
// code made of what follows is found too. `text` is one line's news text
// (code page 437, no bytes 0-31 or 127); in the file it stands between blanks
// (a blank before its first character and after its last), and nothing
// inside it ever starts a file line. kGeneric finds nothing.
void FindCodeSigils(Board board, std::string_view text, std::vector<size_t>* at);

// The board's documented escape that shows `sigil` (e.g. "@AT@" for '@' on
// Synchronet, "|PI" for '|' on Mystic), or an empty view when it has none.
std::string_view DocumentedEscape(Board board, char sigil);

// Whether an ANSI sequence right after `sigil` ends the board's code there,
// so that the sigil itself can show: not on icy_board, where the sequence
// becomes part of the @-text that follows '@', nor for '@' on Synchronet
// before 3.20d, whose versions are too many to rely on it.
bool SequenceEndsCode(Board board, char sigil);

// The code page 437 character shown instead of `sigil` in files that have no
// escape sequences, so the board reads no code: the closest look-alike (e.g.
// '|' -> 0xB3 light vertical). A character that is no sigil on any board
// comes back unchanged.
char LookAlike(char sigil);

#endif  // ORVO_GENERATOR_BOARD_CODES_H_
