// The generator's console: standard output, lines ending in LF. The
// program's own texts are CP437 and go out as UTF-8; names from the host are
// written as the host spells them.
#ifndef ORVO_GENERATOR_CONSOLE_H_
#define ORVO_GENERATOR_CONSOLE_H_

#include <cstdio>
#include <string_view>

struct Console {
  std::FILE* out = stdout;
  bool isTerminal = false;  // the screen clear is written only to a terminal
};

// Writes CP437 text without ending the line.
void ConsoleWrite(Console& console, std::string_view cp437);
// Writes host bytes (file names) unchanged.
void ConsoleWriteHost(Console& console, std::string_view bytes);
// Writes CP437 text and ends the line.
void ConsoleLine(Console& console, std::string_view cp437 = {});
void ConsoleClearScreen(Console& console);
void ConsoleBell(Console& console);

#endif  // ORVO_GENERATOR_CONSOLE_H_
