#include "config/config_reader.h"

#include <algorithm>
#include <string>

#include "config/text_ops.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds integer part `whole` with fraction digits `fraction` half to even.
int64_t RoundHalfEven(int64_t whole, std::string_view fraction) {
  if (fraction.empty() || fraction[0] < '5') return whole;
  bool exactHalf = fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
  if (exactHalf && whole % 2 == 0) return whole;
  return whole + 1;
}

// The line that starts at `start`: up to the next LF, without the CR right
// before it; the last line of the file needs no line end. Sets `next` to
// where the following line starts, or npos past the end.
std::string_view NextLine(std::string_view bytes, size_t start, size_t* next) {
  size_t end = bytes.find('\n', start);
  *next = end == std::string_view::npos ? end : end + 1;
  if (end == std::string_view::npos) end = bytes.size();
  std::string_view line = bytes.substr(start, end - start);
  if (line.ends_with('\r') && *next != std::string_view::npos) line.remove_suffix(1);
  return line;
}

// What DOS never kept of a name or path line: its trailing blanks and tabs.
// A path that names a folder ends in a separator, so one without is read as
// if it had one (in its own style); an empty path stays the working folder
// and a drive alone ("C:") its current folder.
void TidyTextLine(const ConfigFieldInfo& info, std::string& field) {
  if (info.kind != FieldKind::kText || info.form == TextForm::kCode) return;
  TrimTrailingWhitespace(field);
  if (info.form != TextForm::kPath || field.empty()) return;
  if (field.back() == '\\' || field.back() == '/' || field.back() == ':') return;
  const bool slashes =
      field.find('/') != std::string::npos && field.find('\\') == std::string::npos;
  field += slashes ? '/' : '\\';
}

}  // namespace

void TidyConfigLine(int line, std::string& field) { TidyTextLine(FieldInfo(line), field); }

int SplitConfigLines(std::string_view bytes, ConfigRecord* record) {
  *record = ConfigRecord{};
  int taken = 0;
  for (size_t start = 0; taken < kConfigLineCount && start < bytes.size();) {
    std::string field(NextLine(bytes, start, &start));
    std::erase(field, '\r');  // a lone CR inside a line
    const bool unended = start == std::string_view::npos;
    if (unended && field.empty()) break;  // nothing but CRs after the last line end
    TidyTextLine(kConfigFields[taken], field);
    record->fields[taken++] = std::move(field);
    if (unended) break;
  }
  return taken;
}

std::optional<int16_t> ParseConfigNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  constexpr int64_t kBeyond = 1'000'000;  // far outside 16 bits, no overflow
  int64_t whole = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    whole = std::min(kBeyond, whole * 10 + (text[i] - '0'));
  }
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    size_t end = ++i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    fraction = text.substr(i, end - i);
  }
  int64_t value = RoundHalfEven(whole, fraction);
  if (negative) value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

bool HasConfigNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && IsDigit(text[i]);
}

bool ConfigLineInRange(const ConfigRecord& record, int line) {
  const ConfigFieldInfo& info = FieldInfo(line);
  if (info.kind != FieldKind::kNumber) return true;
  const std::string& text = record.Field(line);
  std::optional<int16_t> value = ParseConfigNumber(text);
  return HasConfigNumber(text) && value && *value >= info.minimum && *value <= info.maximum;
}

int FirstLineOutOfRange(const ConfigRecord& record) {
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (!ConfigLineInRange(record, info.line)) return info.line;
  }
  return 0;
}

int16_t ConfigNumber(const ConfigRecord& record, int line) {
  return ParseConfigNumber(record.Field(line)).value_or(0);
}
