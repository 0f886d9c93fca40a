// Placeholder until the board grammars land.
#ifndef ORVO_GENERATOR_BOARD_CODES_H_
#define ORVO_GENERATOR_BOARD_CODES_H_

#include <string_view>
#include <vector>

enum class Board { kGeneric, kSynchronet, kMystic, kEnigma, kWwiv, kPcboard, kRenegade, kTelegard };
bool BoardFromName(std::string_view name, Board* board);
std::string_view BoardName(Board board);
void FindCodeSigils(Board board, std::string_view text, std::vector<size_t>* at);
std::string_view DocumentedEscape(Board board, char sigil);
char LookAlike(char sigil);

#endif  // ORVO_GENERATOR_BOARD_CODES_H_
