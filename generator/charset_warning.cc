#include "generator/charset_warning.h"

#include <cstdio>

#include "dos/dos_path.h"
#include "generator/item_lines.h"
#include "generator/news_item.h"

namespace {

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::optional<Windows1252Hint> FindWindows1252Hint(std::string_view text) {
  int line = 1;
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\n') ++line;
    if (at == 0 || at + 1 == text.size()) continue;
    const char before = text[at - 1], after = text[at + 1];
    if ((byte == 0x92 && IsLowerAscii(before) && IsLowerAscii(after)) ||
        ((byte == 0x96 || byte == 0x97) && before == ' ' && after == ' ')) {
      return Windows1252Hint{line, byte};
    }
  }
  return std::nullopt;
}

std::optional<FailureText> Windows1252Warning(const RunSettings& settings, const NewsItems& news,
                                              const Dos& dos, const CurrentItem& item) {
  if (item.readAs != ItemCharset::kCp437) return std::nullopt;
  const std::optional<Windows1252Hint> hint = FindWindows1252Hint(CutAtEndOfFileMark(item.bytes));
  if (!hint) return std::nullopt;
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", hint->byte);
  return FailureText{DosHostName(dos, ItemFileName(settings, news, item.number)), hint->line,
                     std::string("warning: looks like Windows-1252 (byte ") + byte +
                         "); --fallback=windows-1252 reads it so",
                     ""};
}
