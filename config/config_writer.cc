/*
 * Turns the editor's settings into the bytes of the settings file, and control codes into text
 * that can be edited. CodesToCaretNotation prepares the code lines for editing; NormaliseForSave
 * undoes that, joins the mastheads and fills in defaults, all in the caller's record.
 * ConfigFileBytes then only strings the fields together with their line ends, so a record has to
 * be normalised before its bytes are taken.
 */
#include "config/config_writer.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/text_ops.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string MastheadLine(const std::string& path, const std::string& name, char separator) {
  if (name == kNoMasthead || path.empty()) return name;
  if (IsSeparator(path.back())) return path + name;
  if (separator == 0) {
    // Mixed or missing separators fall to the backslash: "a/b" gives a slash, but "a/b\c" and "C:"
    // give a backslash.
    const bool slashes =
        path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    separator = slashes ? '/' : '\\';
  }
  return path + separator + name;
}

void ConvertCaretCodes(std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size();) {
    if (field[i] != '^' || i + 1 == field.size() || !IsDigit(field[i + 1])) {
      out += field[i++];
      continue;
    }
    int code = 0;
    for (++i; i < field.size() && IsDigit(field[i]); ++i) {
      // Stopping at 256 keeps a long run of digits from overflowing the int: "^300" goes 3, 30,
      // 256 and ends as 254.
      code = std::min(code * 10 + (field[i] - '0'), 256);  // anything above 255 is 254
    }
    out += static_cast<char>(code > 255 ? 254 : code);
  }
  field = std::move(out);
}

std::string CaretNotation(const std::string& code) {
  std::string text;
  bool afterCode = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    const unsigned char u = static_cast<unsigned char>(c);
    // The flag carries over from the previous character: byte 27 followed by "5x" gives "^27^53x",
    // as a plain 5 would make the code 275.
    afterCode = u < 32 || u == 127 || (afterCode && IsDigit(c)) ||
                (c == '^' && i + 1 < code.size() && IsDigit(code[i + 1]));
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

void NormaliseForSave(ConfigRecord& record, const MastheadChoice& m, const LineFlags& keptEmpty) {
  record.Field(kAnsiMasthead) =
      m.ansiNone ? std::string(kNoMasthead) : MastheadLine(m.path, m.ansiName, m.ansiSeparator);
  record.Field(kAsciiMasthead) =
      m.asciiNone ? std::string(kNoMasthead) : MastheadLine(m.path, m.asciiName, m.asciiSeparator);
  for (const ConfigFieldInfo& info : kConfigFields) {
    std::string& field = record.Field(info.line);
    if (info.form == TextForm::kCode) {
      // Conversion comes first because "^13" and "^10" yield the very CR and LF that the next step
      // removes.
      ConvertCaretCodes(field);
      RemoveChars(field, "\r\n");
      continue;  // an empty code stays empty
    }
    TidyConfigLine(info.line, field);
    if (field.empty() && !keptEmpty[info.line - 1] && info.defaultValue != nullptr) {
      field = info.defaultValue;
    }
  }
}

std::string ConfigFileLine(const ConfigRecord& record, int line) {
  return record.Field(line) + "\r\n";
}

std::string ConfigFileBytes(const ConfigRecord& record) {
  std::string bytes;
  for (int line = 1; line <= kConfigLineCount; ++line) bytes += ConfigFileLine(record, line);
  return bytes;
}
