#include "tests/support/board_grammar.h"

#include <regex>

namespace {

// The runs of text between the line's escape sequences.
std::vector<std::string> TextRuns(std::string_view line) {
  std::vector<std::string> runs(1);
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = i + 2;
      while (end < line.size() && line[end] >= 0x20 && line[end] <= 0x3F) ++end;
      if (end < line.size() && line[end] >= 0x40 && line[end] <= 0x7E) {
        runs.emplace_back();
        i = end + 1;
        continue;
      }
    }
    runs.back() += line[i++];
  }
  return runs;
}

// Each board's codes as one pattern (none for kGeneric); a match is read as a
// code and the board goes on after it, as the boards' parsers do.
const std::regex* Grammar(Board board) {
  using std::regex;
  static const regex kSynchronet(
      "@[^@ ]*@"           // @-codes: any name up to the next '@', no blank
      "|@IFSEC[=:]"        // closed by the next '@' anywhere after it
      "|@X[0-9A-Fa-f]{2}"  // PCBoard colours
      "|\\|[0-9]{2}"       // Renegade colours
      "|\\|[A-Za-z]"       // Celerity colours
      "|[`\xFA]\\[");      // converted to ESC [ up to 3.18
  // '|' and the next two bytes of the file, whatever they are.
  static const regex kMystic("\\|[\\s\\S]{0,2}");
  static const regex kEnigma("%[A-Z]{2}");
  static const regex kWwiv("\\|[0-9#@{\\[B]");
  // Every '@': a colour, a macro, or @-text up to a blank, which goes.
  static const regex kPcboard("@[^@ \xFF]*");
  static const regex kRenegade("%[Dd][\\s\\S]|%[A-Za-z0-9][A-Za-z0-9#+-]|\\|[0-9]{2}|\\^[0-9]");
  static const regex kTelegard("[@^][\\s\\S]");
  switch (board) {
    case Board::kSynchronet:
    case Board::kSynchronetOld:
      return &kSynchronet;
    case Board::kMystic:
      return &kMystic;
    case Board::kEnigma:
      return &kEnigma;
    case Board::kWwiv:
      return &kWwiv;
    case Board::kPcboard:
      return &kPcboard;
    case Board::kRenegade:
      return &kRenegade;
    case Board::kTelegard:
      return &kTelegard;
    case Board::kGeneric:
      break;
  }
  return nullptr;
}

bool IsDocumentedEscape(Board board, const std::string& code) {
  return (board == Board::kSynchronet && code == "@AT@") ||
         (board == Board::kMystic && code == "|PI");
}

}  // namespace

std::vector<std::string> CodesIn(Board board, std::string_view fileLine) {
  std::vector<std::string> codes;
  const std::regex* grammar = Grammar(board);
  if (!grammar) return codes;
  for (const std::string& run : TextRuns(fileLine)) {
    for (std::sregex_iterator it(run.begin(), run.end(), *grammar), end; it != end; ++it) {
      std::string code = it->str();
      if (!IsDocumentedEscape(board, code)) codes.push_back(code);
    }
  }
  return codes;
}
