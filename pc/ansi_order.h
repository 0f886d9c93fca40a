// The PC's colour numbers in ANSI (and curses) order: the PC counts blue as
// 1 and red as 4, ANSI the other way round.
#ifndef ORVO_PC_ANSI_ORDER_H_
#define ORVO_PC_ANSI_ORDER_H_

#include <array>

// kAnsiColorOfPc[pc] is the ANSI colour number (0-7) of PC colour `pc` (0-7).
inline constexpr std::array<int, 8> kAnsiColorOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

#endif  // ORVO_PC_ANSI_ORDER_H_
