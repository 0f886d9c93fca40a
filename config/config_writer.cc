#include "config/config_writer.h"

#include "config/config_reader.h"
#include "config/text_ops.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The masthead line for one file.
std::string MastheadLine(const MastheadChoice& m, const std::string& name, bool none) {
  return none ? std::string(kNoMasthead) : m.path + "\\" + name;
}

// A CR or LF would end the line early and shift every later setting.
void RemoveLineBreaks(std::string& code) { RemoveChars(code, "\r\n"); }

void NormaliseField(std::string& field) {
  TrimBlank(field, 1);
  field.resize(CollapseRuns(field, "\\"));
  if (field.empty()) field = kEmptyLineText;
}

}  // namespace

void ConvertCaretCodes(std::string& field) {
  if (field.size() == 1) return;
  for (;;) {
    size_t caret = field.find('^');
    if (caret == std::string::npos) return;
    size_t end = caret + 1;
    int code = 0;
    while (end < field.size() && IsDigit(field[end])) {
      code = std::min(code * 10 + (field[end] - '0'), 256);  // anything above 255 is 254
      ++end;
    }
    if (code > 255) code = 254;
    const bool reachedEnd = end == field.size();
    field.replace(caret, end - caret, 1, static_cast<char>(code));
    if (reachedEnd) return;
  }
}

std::string CaretNotation(const std::string& code) {
  std::string text;
  bool afterCode = false;
  for (char c : code) {
    const unsigned char u = static_cast<unsigned char>(c);
    afterCode = u < 32 || u == 127 || c == '^' || (afterCode && IsDigit(c));
    text += afterCode ? "^" + std::to_string(u) : std::string(1, c);
  }
  return text;
}

void CodesToCaretNotation(ConfigRecord& record) {
  for (const ConfigFieldInfo& info : kConfigFields) {
    std::string& field = record.Field(info.line);
    if (info.form == TextForm::kCode) field = CaretNotation(field);
  }
}

void NormaliseForSave(ConfigRecord& record, const MastheadChoice& mastheads) {
  record.Field(kAnsiMasthead) = MastheadLine(mastheads, mastheads.ansiName, mastheads.ansiNone);
  record.Field(kAsciiMasthead) = MastheadLine(mastheads, mastheads.asciiName, mastheads.asciiNone);
  // The name and path lines as orvo reads them: no blanks or tabs at the end.
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (info.kind != FieldKind::kText || info.form == TextForm::kCode) continue;
    std::string& field = record.Field(info.line);
    TrimTrailingWhitespace(field);
    if (info.form == TextForm::kPath && !field.ends_with('\\') && !field.ends_with('/')) {
      field += '\\';
    }
  }
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (info.form != TextForm::kCode) continue;
    std::string& code = record.Field(info.line);
    if (code.find('^') != std::string::npos) ConvertCaretCodes(code);
    RemoveLineBreaks(code);  // left empty, it becomes "0" with the other empty fields
  }
  if (ParseConfigNumber(record.Field(kPageLength)) == 0) record.Field(kPageLength) = "1";
  for (std::string& field : record.fields) NormaliseField(field);
}

std::string ConfigFileLine(const ConfigRecord& record, int line) {
  return record.Field(line) + "\r\n";
}

std::string ConfigFileBytes(const ConfigRecord& record) {
  std::string bytes;
  for (int line = 1; line <= kConfigLineCount; ++line) bytes += ConfigFileLine(record, line);
  return bytes;
}
