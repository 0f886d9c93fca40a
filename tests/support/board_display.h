// What each board shows a caller of a display file: small models of the
// boards' display code, written from the grammars README.md states in
// "Boards" (not from the boards' code), each over a caller's ANSI terminal
// (board_terminal.h). Each model acts on every code of the board's grammar
// (a name the board might know counts as known) and records it, so that a
// test sees both what the caller sees and which codes ran.
#ifndef ORVO_TESTS_SUPPORT_BOARD_DISPLAY_H_
#define ORVO_TESTS_SUPPORT_BOARD_DISPLAY_H_

#include <string_view>

#include "tests/support/board_terminal.h"

// Synchronet's putmsg (bbs.menu): @-codes, Ctrl-A, and every extra
// attribute code a sysop can turn on (|nn, |x, @Xhh, @hh@). From 3.20d
// "@AT@" shows '@', and development builds read "@IFSEC=...@" past blanks and
// lines; before 3.20d `[ and 0xFA [ may be read as ESC [ (3.18 and earlier).
enum class SynchronetVersion { kBefore320d, k320dOn };
CallerView ShowOnSynchronet(std::string_view bytes, SynchronetVersion version);

// Mystic 1.10: '|' and the next two bytes.
CallerView ShowOnMystic(std::string_view bytes);

// ENiGMA½'s art: %XX codes between escape sequences, up to the first byte 26.
CallerView ShowOnEnigma(std::string_view bytes);

// WWIV 5: each line's |-codes and heart codes.
CallerView ShowOnWwiv(std::string_view bytes);

// icy_board: @X colours and @-text, line by line, up to the first byte 26.
CallerView ShowOnIcyBoard(std::string_view bytes);

// Renegade 1.19: %XX codes, |nn and ^n colours, in pieces of at most 255
// bytes; a caller without ANSI has the colour codes taken out.
CallerView ShowOnRenegade(std::string_view bytes, bool ansiCaller);

// Telegard 2: @-codes (all of them only in pieces without escape sequences),
// in pieces of at most 255 bytes; a caller without ANSI loses each '^' with
// the byte after it.
CallerView ShowOnTelegard(std::string_view bytes, bool ansiCaller);

#endif  // ORVO_TESTS_SUPPORT_BOARD_DISPLAY_H_
