#include "generator/console.h"

#include "services/cp437.h"

void ConsoleWrite(Console& console, std::string_view cp437) {
  std::string text = Cp437TextToUtf8(cp437);
  std::fwrite(text.data(), 1, text.size(), console.out);
}

void ConsoleWriteHost(Console& console, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), console.out);
}

void ConsoleLine(Console& console, std::string_view cp437) {
  ConsoleWrite(console, cp437);
  std::fputc('\n', console.out);
}

void ConsoleClearScreen(Console& console) {
  if (console.isTerminal) std::fputs("\x1b[H\x1b[2J", console.out);
}

void ConsoleBell(Console& console) { std::fputc('\a', console.out); }
