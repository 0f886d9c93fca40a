// The generator's console: standard output, lines ending in LF. The
// program's own texts are CP437 and go out as UTF-8; names from the host are
// written as the host spells them where that is UTF-8 text, and with every
// control character and stray byte as "\xNN", so that a name can neither
// split a line nor send a terminal sequence. A held console keeps everything until the
// run's end shows whether it is wanted (quiet runs print only failures).
#ifndef ORVO_GENERATOR_CONSOLE_H_
#define ORVO_GENERATOR_CONSOLE_H_

#include <cstdio>
#include <string>
#include <string_view>

struct Console {
  std::FILE* out = stdout;
  bool isTerminal = false;  // the screen clear is written only to a terminal
  bool hold = false;        // keep the text in `held` instead of writing it
  std::string held;
  std::FILE* diagnostics = stderr;  // one line per failure, for cron and systemd
};

// Writes CP437 text without ending the line.
void ConsoleWrite(Console& console, std::string_view cp437);
// `bytes` (host names, or a line that holds them) with each byte 0-31 and
// 127 and each byte that is not part of valid UTF-8 as "\xNN".
std::string PrintableHostText(std::string_view bytes);

// Writes host bytes (file names) as PrintableHostText shows them.
void ConsoleWriteHost(Console& console, std::string_view bytes);
// The same, and ends the line.
void ConsoleHostLine(Console& console, std::string_view bytes);
// Writes CP437 text and ends the line.
void ConsoleLine(Console& console, std::string_view cp437 = {});
void ConsoleClearScreen(Console& console);
void ConsoleBell(Console& console);

// Writes what a held console kept, and writes straight on from then on.
void ConsoleRelease(Console& console);
// Forgets what a held console kept.
void ConsoleDiscard(Console& console);

// Writes "orvo: " and `text` (host bytes, shown as PrintableHostText shows
// them) as one line of diagnostics.
void ConsoleDiagnostic(Console& console, std::string_view text);

// The end of a failed run or check: what a held console kept goes out, then
// the diagnostic line `text`.
void ConsoleFailure(Console& console, std::string_view text);

#endif  // ORVO_GENERATOR_CONSOLE_H_
