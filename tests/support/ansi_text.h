// Reading composed bulletin lines the way a terminal shows them.
#ifndef ORVO_TESTS_SUPPORT_ANSI_TEXT_H_
#define ORVO_TESTS_SUPPORT_ANSI_TEXT_H_

#include <string>

// The line without its escape sequences (ESC [ ... m and ESC [2J).
std::string StripAnsi(const std::string& line);

// Columns a line shows: every byte that is not part of an escape sequence.
inline size_t VisibleWidth(const std::string& line) { return StripAnsi(line).size(); }

// The colour in force at column `column` (from 1) of an ANSI line: the last
// run of back-to-back sequences before that column's byte; empty when none.
std::string ColorAtColumn(const std::string& line, size_t column);

#endif  // ORVO_TESTS_SUPPORT_ANSI_TEXT_H_
