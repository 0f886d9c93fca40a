#include "generator/console.h"

#include "generator/item_charset.h"
#include "pc/cp437.h"

namespace {

void Put(Console& console, std::string_view bytes) {
  if (console.hold) {
    console.held.append(bytes);
  } else {
    std::fwrite(bytes.data(), 1, bytes.size(), console.out);
  }
}

bool IsControl(unsigned char byte) { return byte < 32 || byte == 127; }

}  // namespace

std::string PrintableHostText(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    char32_t c;
    const size_t length = IsControl(byte) ? 0 : DecodeUtf8(bytes, at, &c);
    if (length > 0) {
      text.append(bytes.substr(at, length));
      at += length;
      continue;
    }
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
    ++at;
  }
  return text;
}

void ConsoleWrite(Console& console, std::string_view cp437) {
  Put(console, Cp437TextToUtf8(cp437));
}

void ConsoleWriteHost(Console& console, std::string_view bytes) {
  Put(console, PrintableHostText(bytes));
}

void ConsoleHostLine(Console& console, std::string_view bytes) {
  ConsoleWriteHost(console, bytes);
  Put(console, "\n");
}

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
  line.append(PrintableHostText(text));
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), console.diagnostics);
  std::fflush(console.diagnostics);
}

void ConsoleFailure(Console& console, std::string_view text) {
  if (console.hold) ConsoleRelease(console);
  ConsoleDiagnostic(console, text);
}
