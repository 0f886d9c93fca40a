#include "generator/console.h"

#include "pc/cp437.h"

namespace {

void Put(Console& console, std::string_view bytes) {
  if (console.hold) {
    console.held.append(bytes);
  } else {
    std::fwrite(bytes.data(), 1, bytes.size(), console.out);
  }
}

}  // namespace

void ConsoleWrite(Console& console, std::string_view cp437) {
  Put(console, Cp437TextToUtf8(cp437));
}

void ConsoleWriteHost(Console& console, std::string_view bytes) { Put(console, bytes); }

void ConsoleLine(Console& console, std::string_view cp437) {
  ConsoleWrite(console, cp437);
  Put(console, "\n");
}

void ConsoleClearScreen(Console& console) {
  if (console.isTerminal) Put(console, "\x1b[H\x1b[2J");
}

void ConsoleBell(Console& console) { Put(console, "\a"); }

void ConsoleRelease(Console& console) {
  console.hold = false;
  Put(console, console.held);
  console.held.clear();
}

void ConsoleDiscard(Console& console) { console.held.clear(); }

void ConsoleDiagnostic(Console& console, std::string_view text) {
  std::fflush(console.out);  // the report first where both go to one place
  std::string line = "orvo: ";
  line.append(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), console.diagnostics);
  std::fflush(console.diagnostics);
}

void ConsoleFailure(Console& console, std::string_view text) {
  if (console.hold) ConsoleRelease(console);
  ConsoleDiagnostic(console, text);
}
