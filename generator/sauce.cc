#include "generator/sauce.h"

#include <string_view>

namespace {

constexpr char kEndOfFile = 26;
constexpr uint8_t kDataTypeCharacter = 1;
constexpr uint8_t kFileTypeAnsi = 1;
constexpr uint16_t kColumns = 80;
constexpr uint8_t kFlagNonBlink = 1;  // iCE colours: the blink bit brightens the background
constexpr std::string_view kFont = "IBM VGA";

// A character field: cut to `size` and padded with blanks.
void AppendText(std::string_view text, size_t size, std::string* out) {
  text = text.substr(0, size);
  *out += text;
  out->append(size - text.size(), ' ');
}

void AppendLittleEndian(uint32_t value, int bytes, std::string* out) {
  for (int k = 0; k < bytes; ++k) *out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

std::string SauceTrailer(const SauceFields& fields) {
  std::string out(1, kEndOfFile);
  out += "SAUCE00";
  AppendText(fields.title, 35, &out);
  AppendText("", 20, &out);  // author
  AppendText("", 20, &out);  // group
  AppendText(fields.date, 8, &out);
  AppendLittleEndian(fields.fileSize, 4, &out);
  out += static_cast<char>(kDataTypeCharacter);
  out += static_cast<char>(kFileTypeAnsi);
  AppendLittleEndian(kColumns, 2, &out);      // TInfo1
  AppendLittleEndian(fields.lines, 2, &out);  // TInfo2
  AppendLittleEndian(0, 2, &out);             // TInfo3
  AppendLittleEndian(0, 2, &out);             // TInfo4
  out += '\0';                                // comment lines
  out += static_cast<char>(fields.iceColors ? kFlagNonBlink : 0);
  out += kFont;
  out.append(22 - kFont.size(), '\0');
  return out;
}
