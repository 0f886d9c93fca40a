// Reads the input as a UTF-8 item, whole and in short pieces, and aborts
// when the two differ: the whole goes through the block conversion, the
// pieces (cut before an ASCII byte, which no sequence holds, so cutting
// there changes nothing) mostly through the character-by-character rule.
// Also checks that kAuto takes the whole for UTF-8 exactly when every
// piece is valid and some byte is not ASCII.
//
// The input is a control byte (the pieces' length, 1-64), then the item.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generator/item_charset.h"

namespace {

bool IsAscii(std::string_view bytes) {
  for (char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t pieceLength = 1 + data[0] % 64;
  const std::string_view item(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string scratch;
  const std::string whole(ItemTextInCp437(item, ItemCharset::kUtf8, ItemCharset::kCp437, &scratch));
  std::string joined;
  bool valid = true;
  for (size_t from = 0; from < item.size();) {
    size_t to = from + 1;
    while (to < item.size() &&
           (to - from < pieceLength || static_cast<unsigned char>(item[to]) >= 0x80))
      ++to;
    // A piece that starts with the byte-order mark would lose it: the
    // whole item's is the only one dropped.
    const std::string_view piece = item.substr(from, to - from);
    if (from > 0 && piece.starts_with("\xEF\xBB\xBF")) return 0;
    joined += ItemTextInCp437(piece, ItemCharset::kUtf8, ItemCharset::kCp437, &scratch);
    ItemCharset readAs;
    ItemTextInCp437(piece, ItemCharset::kAuto, ItemCharset::kCp437, &scratch, &readAs);
    valid = valid && (readAs == ItemCharset::kUtf8 || IsAscii(piece));
    from = to;
  }
  if (joined != whole) abort();

  ItemCharset readAs;
  const std::string automatic(
      ItemTextInCp437(item, ItemCharset::kAuto, ItemCharset::kCp437, &scratch, &readAs));
  const bool marked = item.starts_with("\xEF\xBB\xBF");
  if (!marked && (readAs == ItemCharset::kUtf8) != (valid && !IsAscii(item))) abort();
  if (readAs == ItemCharset::kUtf8 && automatic != whole) abort();
  return 0;
}
