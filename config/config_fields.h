// The 29 lines of the settings file, described once: line number, name,
// whether the generator reads it as a number or as text (or not at all), the
// range a number must lie in, and the editor's default.
#ifndef ORVO_CONFIG_CONFIG_FIELDS_H_
#define ORVO_CONFIG_CONFIG_FIELDS_H_

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kConfigLineCount = 29;

// The masthead lines' word for "no masthead"; compared exactly.
inline constexpr std::string_view kNoMasthead = "NONE";

enum class FieldKind { kNumber, kText, kReserved };

struct ConfigFieldInfo {
  int line;
  const char* name;
  FieldKind kind;
  int16_t minimum;  // numbers only
  int16_t maximum;
  const char* defaultValue;  // nullptr: no default, the user must enter one
};

// Field line numbers, named as everywhere else in the programs.
enum ConfigLine : int {
  kLayoutMode = 1,
  kOutputPath = 2,
  kAnsiOutputName = 3,
  kAsciiOutputName = 4,
  kInputPath = 5,
  kInputExtension = 6,
  kAnsiMasthead = 7,
  kAsciiMasthead = 8,
  kPageBreakOn = 9,
  kPageBreakCode = 10,
  kScreenClearOn = 11,
  kPageLength = 15,
  kOddRowFg = 16,
  kOddRowBg = 17,
  kEvenRowFg = 18,
  kEvenRowBg = 19,
  kTitleFg = 20,
  kTitleBg = 21,
  kBorderFg = 24,
  kBorderBg = 25,
  kMatBg = 26,
  kPageStopOn = 27,
  kPageStopCode = 28,
  kBulletinCount = 29,
};

// Indexed by line - 1.
extern const std::array<ConfigFieldInfo, kConfigLineCount> kConfigFields;

const ConfigFieldInfo& FieldInfo(int line);

#endif  // ORVO_CONFIG_CONFIG_FIELDS_H_
