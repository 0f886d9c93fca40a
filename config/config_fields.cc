/*
 * Builds the table of the settings file's 29 lines from small constexpr helpers, one for each kind
 * of line, so that a row gives only what differs from its kind. Lookup is by position: a line
 * number less one is the row's index.
 */
#include "config/config_fields.h"

namespace {

constexpr int16_t kMin = INT16_MIN;
constexpr int16_t kMax = INT16_MAX;

constexpr ConfigFieldInfo Number(int line, const char* name, int16_t lo, int16_t hi,
                                 const char* value) {
  return {line, name, FieldKind::kNumber, lo, hi, value};
}
// The zero bounds are only fillers: ConfigLineInRange accepts a line that is not a number before
// it looks at them.
constexpr ConfigFieldInfo Text(int line, const char* name, const char* value) {
  return {line, name, FieldKind::kText, 0, 0, value};
}
constexpr ConfigFieldInfo Reserved(int line) { return {line, "", FieldKind::kReserved, 0, 0, "0"}; }

}  // namespace

// Rows must stay in line order with no gaps, reserved lines included, or every later lookup
// returns the wrong row.
const std::array<ConfigFieldInfo, kConfigLineCount> kConfigFields = {{
    Number(1, "LayoutMode", 1, 6, "4"),
    Text(2, "OutputPath", nullptr),
    Text(3, "AnsiOutputName", "0"),
    Text(4, "AsciiOutputName", "0"),
    Text(5, "InputPath", nullptr),
    Text(6, "InputExtension", "0"),
    Text(7, "AnsiMasthead", "NONE"),
    Text(8, "AsciiMasthead", "NONE"),
    Number(9, "PageBreakOn", kMin, kMax, "0"),
    Text(10, "PageBreakCode", "0"),
    Number(11, "ScreenClearOn", kMin, kMax, "0"),
    Reserved(12),
    Reserved(13),
    Reserved(14),
    // Below 1 is accepted: the writer then inserts no page breaks.
    Number(15, "PageLength", kMin, kMax, "23"),
    Number(16, "OddRowFg", 0, 15, "7"),
    Number(17, "OddRowBg", 0, 7, "0"),
    Number(18, "EvenRowFg", 0, 15, "7"),
    Number(19, "EvenRowBg", 0, 7, "0"),
    Number(20, "TitleFg", 0, 15, "7"),
    Number(21, "TitleBg", 0, 7, "0"),
    Reserved(22),
    Reserved(23),
    Number(24, "BorderFg", 0, 15, "7"),
    Number(25, "BorderBg", 0, 7, "0"),
    Number(26, "MatBg", 0, 7, "0"),
    Number(27, "PageStopOn", kMin, kMax, "0"),
    Text(28, "PageStopCode", "0"),
    Number(29, "BulletinCount", 1, kMax, "10"),
}};

// `line` must be 1 to 29, as the index is not checked; 15 gives index 14, the PageLength row.
const ConfigFieldInfo& FieldInfo(int line) { return kConfigFields[line - 1]; }
