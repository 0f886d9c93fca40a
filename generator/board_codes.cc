#include "generator/board_codes.h"

bool BoardFromName(std::string_view name, Board* board) {
  if (name != "generic") return false;
  *board = Board::kGeneric;
  return true;
}
std::string_view BoardName(Board) { return "generic"; }
void FindCodeSigils(Board, std::string_view, std::vector<size_t>*) {}
std::string_view DocumentedEscape(Board, char) { return {}; }
char LookAlike(char sigil) { return sigil; }
