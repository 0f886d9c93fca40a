// Keys as the PC BIOS reports them: the character code (0 for extended keys
// such as the arrows) and the key's scan code.
#ifndef ORVO_PC_BIOS_KEY_H_
#define ORVO_PC_BIOS_KEY_H_

#include <cstdint>

struct BiosKey {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool operator==(const BiosKey&) const = default;
};

// Scan codes of the keys the programs tell apart.
namespace scan {
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t kBackspace = 14;
inline constexpr uint8_t kTab = 15;
inline constexpr uint8_t kEnter = 28;
inline constexpr uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPageDown = 118;
inline constexpr uint8_t kCtrlHome = 119;
inline constexpr uint8_t kCtrlPageUp = 132;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
}  // namespace scan

namespace keys {
inline constexpr BiosKey kEnter{13, scan::kEnter};
inline constexpr BiosKey kEsc{27, scan::kEsc};
inline constexpr BiosKey kUp{0, scan::kUp};
inline constexpr BiosKey kDown{0, scan::kDown};
inline constexpr BiosKey kLeft{0, scan::kLeft};
inline constexpr BiosKey kRight{0, scan::kRight};
}  // namespace keys

#endif  // ORVO_PC_BIOS_KEY_H_
