// The 29 lines of the settings file, described once: line number, name,
// whether the generator reads it as a number or as text (or not at all), the
// range a number must lie in, what the editor starts it with and what a save
// writes for it when it was never edited. The line constants (kLayoutMode,
// kOutputPath, ...) are looked up in this table by name.
#ifndef ORVO_CONFIG_CONFIG_FIELDS_H_
#define ORVO_CONFIG_CONFIG_FIELDS_H_

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kConfigLineCount = 29;

// The masthead lines' word for "no masthead"; compared exactly.
inline constexpr std::string_view kNoMasthead = "NONE";

// What a save writes for a line the editor started empty and never got a
// value for (a code excepted: an empty code stays empty).
inline constexpr std::string_view kEmptyLineText = "0";

enum class FieldKind { kNumber, kText, kReserved };

// What a save does to a text line before the clean-up every line gets.
enum class TextForm {
  kPlain,
  kPath,  // a folder: a save gives it a final separator, a read takes it as having one
  kCode,  // the caret notation it is edited in becomes the characters it stands for
};

struct ConfigFieldInfo {
  int line;
  const char* name;
  FieldKind kind;
  int16_t minimum;  // numbers only
  int16_t maximum;
  const char* editorStart;  // what the editor holds before any edit; "" for what the sysop enters
  // What a save writes for the line when it was never edited: the start
  // value, or kEmptyLineText for one that starts empty (a code stays empty);
  // nullptr for a path, which must be entered (saving needs a passed path
  // test) and stays empty (the working folder) when it is not.
  const char* defaultValue;
  TextForm form = TextForm::kPlain;
};

namespace config_rows {

// A number line with no range of its own takes any 16-bit value.
inline constexpr int16_t kMin = INT16_MIN;
inline constexpr int16_t kMax = INT16_MAX;

constexpr const char* Saved(const char* start) {
  return start[0] == '\0' ? kEmptyLineText.data() : start;
}
constexpr ConfigFieldInfo Number(int line, const char* name, int16_t lo, int16_t hi,
                                 const char* start) {
  return {line, name, FieldKind::kNumber, lo, hi, start, start};
}
constexpr ConfigFieldInfo Text(int line, const char* name, const char* start,
                               TextForm form = TextForm::kPlain) {
  return {line, name, FieldKind::kText, 0, 0, start, form == TextForm::kCode ? start : Saved(start),
          form};
}
constexpr ConfigFieldInfo Path(int line, const char* name) {
  return {line, name, FieldKind::kText, 0, 0, "", nullptr, TextForm::kPath};
}
constexpr ConfigFieldInfo Reserved(int line, const char* start) {
  return {line, "", FieldKind::kReserved, 0, 0, start, Saved(start)};
}

}  // namespace config_rows

// Indexed by line - 1.
inline constexpr std::array<ConfigFieldInfo, kConfigLineCount> kConfigFields = [] {
  using namespace config_rows;
  return std::array<ConfigFieldInfo, kConfigLineCount>{{
      Number(1, "LayoutMode", 1, 6, "4"),
      Path(2, "OutputPath"),
      Text(3, "AnsiOutputName", ""),
      Text(4, "AsciiOutputName", ""),
      Path(5, "InputPath"),
      Text(6, "InputExtension", ""),
      Text(7, "AnsiMasthead", kNoMasthead.data()),
      Text(8, "AsciiMasthead", kNoMasthead.data()),
      Number(9, "PageBreakOn", kMin, kMax, "0"),
      Text(10, "PageBreakCode", "", TextForm::kCode),
      Number(11, "ScreenClearOn", kMin, kMax, "0"),
      Reserved(12, ""),
      Reserved(13, ""),
      Reserved(14, ""),
      // Below 1 is accepted: the writer then inserts no page breaks.
      Number(15, "PageLength", kMin, kMax, "23"),
      Number(16, "OddRowFg", 0, 15, "7"),
      Number(17, "OddRowBg", 0, 7, "0"),
      Number(18, "EvenRowFg", 0, 15, "7"),
      Number(19, "EvenRowBg", 0, 7, "0"),
      Number(20, "TitleFg", 0, 15, "7"),
      Number(21, "TitleBg", 0, 7, "0"),
      Reserved(22, "0"),
      Reserved(23, "0"),
      Number(24, "BorderFg", 0, 15, "7"),
      Number(25, "BorderBg", 0, 7, "0"),
      Number(26, "MatBg", 0, 7, "0"),
      Number(27, "PageStopOn", kMin, kMax, "0"),
      Text(28, "PageStopCode", "0", TextForm::kCode),
      Number(29, "BulletinCount", 1, kMax, "10"),
  }};
}();

constexpr const ConfigFieldInfo& FieldInfo(int line) { return kConfigFields[line - 1]; }

// The line of the row called `name`, which must be of `kind`: a name not in
// the table, or a row of another kind, does not compile.
consteval int LineOf(std::string_view name, FieldKind kind) {
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (name != info.name) continue;
    if (info.kind != kind) throw "the settings line is of another kind";
    return info.line;
  }
  throw "no settings line of that name";
}

consteval bool RowsInLineOrder() {
  for (int i = 0; i < kConfigLineCount; ++i) {
    if (kConfigFields[i].line != i + 1) return false;
  }
  return true;
}
static_assert(RowsInLineOrder());

// Field line numbers, named as everywhere else in the programs.
inline constexpr int kLayoutMode = LineOf("LayoutMode", FieldKind::kNumber);
inline constexpr int kOutputPath = LineOf("OutputPath", FieldKind::kText);
inline constexpr int kAnsiOutputName = LineOf("AnsiOutputName", FieldKind::kText);
inline constexpr int kAsciiOutputName = LineOf("AsciiOutputName", FieldKind::kText);
inline constexpr int kInputPath = LineOf("InputPath", FieldKind::kText);
inline constexpr int kInputExtension = LineOf("InputExtension", FieldKind::kText);
inline constexpr int kAnsiMasthead = LineOf("AnsiMasthead", FieldKind::kText);
inline constexpr int kAsciiMasthead = LineOf("AsciiMasthead", FieldKind::kText);
inline constexpr int kPageBreakOn = LineOf("PageBreakOn", FieldKind::kNumber);
inline constexpr int kPageBreakCode = LineOf("PageBreakCode", FieldKind::kText);
inline constexpr int kScreenClearOn = LineOf("ScreenClearOn", FieldKind::kNumber);
inline constexpr int kPageLength = LineOf("PageLength", FieldKind::kNumber);
inline constexpr int kOddRowFg = LineOf("OddRowFg", FieldKind::kNumber);
inline constexpr int kOddRowBg = LineOf("OddRowBg", FieldKind::kNumber);
inline constexpr int kEvenRowFg = LineOf("EvenRowFg", FieldKind::kNumber);
inline constexpr int kEvenRowBg = LineOf("EvenRowBg", FieldKind::kNumber);
inline constexpr int kTitleFg = LineOf("TitleFg", FieldKind::kNumber);
inline constexpr int kTitleBg = LineOf("TitleBg", FieldKind::kNumber);
inline constexpr int kBorderFg = LineOf("BorderFg", FieldKind::kNumber);
inline constexpr int kBorderBg = LineOf("BorderBg", FieldKind::kNumber);
inline constexpr int kMatBg = LineOf("MatBg", FieldKind::kNumber);
inline constexpr int kPageStopOn = LineOf("PageStopOn", FieldKind::kNumber);
inline constexpr int kPageStopCode = LineOf("PageStopCode", FieldKind::kText);
inline constexpr int kBulletinCount = LineOf("BulletinCount", FieldKind::kNumber);

#endif  // ORVO_CONFIG_CONFIG_FIELDS_H_
