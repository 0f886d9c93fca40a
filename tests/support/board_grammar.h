// The codes a bulletin board package reads in a display file line, taken
// from each board's grammar on its own (patterns over the line's text), so
// that tests can check what the generator writes without trusting the
// generator's own scanner.
#ifndef ORVO_TESTS_SUPPORT_BOARD_GRAMMAR_H_
#define ORVO_TESTS_SUPPORT_BOARD_GRAMMAR_H_

#include <string>
#include <string_view>
#include <vector>

#include "generator/board_codes.h"

// The codes `board` would read in one line of a display file, as the board
// sees it: ANSI escape sequences (ESC '[' parameters, final byte) are not
// text and end any code being matched; look-alike characters are plain text.
// Each code found is returned as its text, in order; a board's documented
// escape (Synchronet "@AT@", Mystic "|PI") shows a character and is no code,
// so it is left out.
std::vector<std::string> CodesIn(Board board, std::string_view fileLine);

#endif  // ORVO_TESTS_SUPPORT_BOARD_GRAMMAR_H_
