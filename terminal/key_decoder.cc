#include "terminal/key_decoder.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "pc/cp437.h"

namespace {

constexpr uint8_t kEscByte = 0x1B;
// An escape sequence longer than this is given up on, so that a stream of
// parameter bytes cannot make the pending buffer grow without end.
constexpr size_t kMaxSequence = 32;

// Scan codes of the US-layout keys that type ASCII 32-126.
constexpr std::array<uint8_t, 128> kAsciiScan = [] {
  std::array<uint8_t, 128> table{};
  auto row = [&](std::string_view lower, std::string_view upper, uint8_t first) {
    for (size_t i = 0; i < lower.size(); ++i) {
      table[static_cast<uint8_t>(lower[i])] = static_cast<uint8_t>(first + i);
      table[static_cast<uint8_t>(upper[i])] = static_cast<uint8_t>(first + i);
    }
  };
  row("1234567890-=", "!@#$%^&*()_+", 2);
  row("qwertyuiop[]", "QWERTYUIOP{}", 16);
  row("asdfghjkl;'`", "ASDFGHJKL:\"~", 30);
  row("\\zxcvbnm,./", "|ZXCVBNM<>?", 43);
  table[' '] = 57;
  return table;
}();

constexpr BiosKey Ext(uint8_t scanCode) { return {0, scanCode}; }

constexpr BiosKey F(int n) {
  return Ext(static_cast<uint8_t>(n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11));
}

constexpr BiosKey kUp = keys::kUp, kDown = keys::kDown, kLeft = keys::kLeft, kRight = keys::kRight,
                  kHome = Ext(scan::kHome), kEnd = Ext(scan::kEnd), kInsert = Ext(scan::kInsert),
                  kDelete = Ext(scan::kDelete), kPageUp = Ext(scan::kPageUp),
                  kPageDown = Ext(scan::kPageDown), kCtrlLeft = Ext(scan::kCtrlLeft),
                  kCtrlRight = Ext(scan::kCtrlRight), kCtrlHome = Ext(scan::kCtrlHome),
                  kCtrlEnd = Ext(scan::kCtrlEnd), kCtrlPageUp = Ext(scan::kCtrlPageUp),
                  kCtrlPageDown = Ext(scan::kCtrlPageDown), kShiftTab = Ext(scan::kTab);

struct Sequence {
  std::string_view bytes;
  BiosKey key;
};

// Keys with one sequence each.
constexpr Sequence kSequences[] = {
    // Cursor keys, normal mode (CSI) and application mode (SS3).
    {"\033[A", kUp},
    {"\033[B", kDown},
    {"\033[C", kRight},
    {"\033[D", kLeft},
    {"\033[H", kHome},
    {"\033[F", kEnd},
    {"\033OA", kUp},
    {"\033OB", kDown},
    {"\033OC", kRight},
    {"\033OD", kLeft},
    {"\033OH", kHome},
    {"\033OF", kEnd},
    {"\033OP", F(1)},
    {"\033OQ", F(2)},
    {"\033OR", F(3)},
    {"\033OS", F(4)},
    {"\033[Z", kShiftTab},
    // rxvt: Shift+arrows, then Ctrl+arrows.
    {"\033[a", kUp},
    {"\033[b", kDown},
    {"\033[c", kRight},
    {"\033[d", kLeft},
    {"\033Oa", kUp},
    {"\033Ob", kDown},
    {"\033Oc", kCtrlRight},
    {"\033Od", kCtrlLeft},
    // Linux console F1-F5.
    {"\033[[A", F(1)},
    {"\033[[B", F(2)},
    {"\033[[C", F(3)},
    {"\033[[D", F(4)},
    {"\033[[E", F(5)},
};

// A key whose sequences come in a family: `bytes` with its '_' replaced by
// each of the family's modifiers. Ctrl has BIOS keys of its own; Shift and
// Alt give the plain key.
struct FamilyKey {
  std::string_view bytes;
  BiosKey plain;
  BiosKey ctrl;
};

struct Modifier {
  std::string_view bytes;
  bool ctrl;
};

// xterm's modified cursor and F1-F4 keys, CSI 1 ; m X.
constexpr FamilyKey kXtermLetterKeys[] = {
    {"\033[1;_A", kUp, kUp},           {"\033[1;_B", kDown, kDown},
    {"\033[1;_C", kRight, kCtrlRight}, {"\033[1;_D", kLeft, kCtrlLeft},
    {"\033[1;_H", kHome, kCtrlHome},   {"\033[1;_F", kEnd, kCtrlEnd},
    {"\033[1;_P", F(1), F(1)},         {"\033[1;_Q", F(2), F(2)},
    {"\033[1;_R", F(3), F(3)},         {"\033[1;_S", F(4), F(4)},
};

// xterm's modifier parameter m: 1 plus Shift 1, Alt 2, Ctrl 4.
constexpr Modifier kXtermModifiers[] = {
    {"2", false},  // Shift
    {"3", false},  // Alt
    {"4", false},  // Shift+Alt
    {"5", true},   // Ctrl
    {"6", true},   // Shift+Ctrl
    {"7", true},   // Alt+Ctrl
    {"8", true},   // Shift+Alt+Ctrl
};

// The CSI n ~ keys; 7 and 8 are rxvt's Home and End.
constexpr FamilyKey kTildeKeys[] = {
    {"\033[1_", kHome, kCtrlHome},     {"\033[2_", kInsert, kInsert},
    {"\033[3_", kDelete, kDelete},     {"\033[4_", kEnd, kCtrlEnd},
    {"\033[5_", kPageUp, kCtrlPageUp}, {"\033[6_", kPageDown, kCtrlPageDown},
    {"\033[7_", kHome, kCtrlHome},     {"\033[8_", kEnd, kCtrlEnd},
    {"\033[11_", F(1), F(1)},          {"\033[12_", F(2), F(2)},
    {"\033[13_", F(3), F(3)},          {"\033[14_", F(4), F(4)},
    {"\033[15_", F(5), F(5)},          {"\033[17_", F(6), F(6)},
    {"\033[18_", F(7), F(7)},          {"\033[19_", F(8), F(8)},
    {"\033[20_", F(9), F(9)},          {"\033[21_", F(10), F(10)},
    {"\033[23_", F(11), F(11)},        {"\033[24_", F(12), F(12)},
};

// How a CSI n ~ key ends: plain, with one of rxvt's modifier finals, or with
// xterm's modifier parameter (; m ~).
constexpr Modifier kTildeEnds[] = {
    {"~", false},    // plain
    {"$", false},    // rxvt Shift
    {"^", true},     // rxvt Ctrl
    {"@", true},     // rxvt Ctrl+Shift
    {";2~", false},  // xterm Shift
    {";3~", false},  // xterm Alt
    {";4~", false},  // xterm Shift+Alt
    {";5~", true},   // xterm Ctrl
    {";6~", true},   // xterm Shift+Ctrl
    {";7~", true},   // xterm Alt+Ctrl
    {";8~", true},   // xterm Shift+Alt+Ctrl
};

void AddFamily(std::span<const FamilyKey> family, std::span<const Modifier> modifiers,
               std::map<std::string, BiosKey>& sequences) {
  for (const FamilyKey& key : family) {
    for (const Modifier& modifier : modifiers) {
      std::string bytes(key.bytes);
      bytes.replace(bytes.find('_'), 1, modifier.bytes);
      sequences[bytes] = modifier.ctrl ? key.ctrl : key.plain;
    }
  }
}

// A byte typed on its own. CR and LF are both Enter (Ctrl+M and Ctrl+J are
// lost that way), DEL is Backspace as most terminals send it.
BiosKey KeyForByte(uint8_t byte) {
  if (byte == '\r' || byte == '\n') return keys::kEnter;
  if (byte == 8 || byte == 127) return {8, scan::kBackspace};
  return KeyForCharacter(byte);
}

// Unicode to CP437 for characters typed as UTF-8 (never ASCII, which needs
// no map). The picture glyphs of codes 1-31 and 127 map back to those codes.
const std::unordered_map<char32_t, uint8_t>& UnicodeToCp437() {
  static const std::unordered_map<char32_t, uint8_t> map = [] {
    std::unordered_map<char32_t, uint8_t> m;
    for (int code = 1; code < 256; ++code) {
      char32_t glyph = Cp437Glyph(static_cast<unsigned char>(code));
      if (glyph >= 0x80) m.emplace(glyph, static_cast<uint8_t>(code));
    }
    // Look-alikes that keyboards produce for some of the Greek glyphs.
    m.emplace(U'\u03B2', 225);  // beta for sharp s
    m.emplace(U'\u03BC', 230);  // Greek mu for the micro sign
    m.emplace(U'\u2126', 234);  // ohm sign for omega
    m.emplace(U'\u2211', 228);  // n-ary sum for sigma
    return m;
  }();
  return map;
}

enum class Shape {
  kIncomplete,  // could still become a well-formed sequence
  kComplete,    // a well-formed sequence of `length` bytes
  kBroken,      // byte `length` cannot continue the sequence
  kEsc,         // ESC and a byte that cannot follow it: ESC again or non-ASCII
  kAlt,         // ESC and one byte that begins no sequence
};

struct Form {
  Shape shape;
  size_t length;
};

// The shape of pending bytes beginning with ESC, by the grammar alone.
Form ShapeOf(const std::string& s) {
  if (s.size() < 2) return {Shape::kIncomplete, 0};
  uint8_t second = static_cast<uint8_t>(s[1]);
  if (second == kEscByte || second >= 0x80) return {Shape::kEsc, 1};
  if (second != '[' && second != 'O') return {Shape::kAlt, 2};
  size_t i = 2;
  if (second == '[' && s.size() > 2 && s[2] == '[') {
    // Linux console function keys: ESC [ [ and one more byte.
    if (s.size() == 3) return {Shape::kIncomplete, 0};
    uint8_t last = static_cast<uint8_t>(s[3]);
    return last >= 0x20 && last <= 0x7E ? Form{Shape::kComplete, 4} : Form{Shape::kBroken, 3};
  }
  // CSI takes parameter (0x30-0x3F) and intermediate (0x20-0x2F) bytes, SS3
  // only modifier digits; both end in a byte 0x40-0x7E.
  uint8_t lowest = second == '[' ? 0x20 : 0x30;
  for (; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c >= 0x40 && c <= 0x7E) return {Shape::kComplete, i + 1};
    if (c < lowest || c > 0x3F) return {Shape::kBroken, i};
  }
  if (s.size() >= kMaxSequence) return {Shape::kBroken, s.size()};
  return {Shape::kIncomplete, 0};
}

size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte, an overlong lead or past U+10FFFF
}

// The code point of a complete UTF-8 sequence; nothing when it is overlong,
// a surrogate or past U+10FFFF.
std::optional<char32_t> DecodeUtf8(const std::string& s) {
  static constexpr char32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t cp = static_cast<uint8_t>(s[0]) & kLeadMask[s.size()];
  for (size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
  if (cp < kLowest[s.size()] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return std::nullopt;
  }
  return cp;
}

}  // namespace

BiosKey KeyForCharacter(uint8_t code) {
  switch (code) {
    case 0:
      return {0, 3};  // Ctrl+2 (Ctrl+@)
    case 8:
      return {8, scan::kBackspace};
    case 9:
      return {9, scan::kTab};
    case 13:
      return keys::kEnter;
    case 27:
      return keys::kEsc;
    case 28:
      return {28, 43};  // Ctrl+Backslash
    case 29:
      return {29, 27};  // Ctrl+]
    case 30:
      return {30, 7};  // Ctrl+6
    case 31:
      return {31, 12};  // Ctrl+-
    case 127:
      return {127, scan::kBackspace};  // Ctrl+Backspace
    default:
      break;
  }
  if (code <= 26) return {code, kAsciiScan['a' + code - 1]};
  if (code < 128) return {code, kAsciiScan[code]};
  return {code, 0};
}

KeyDecoder::KeyDecoder() {
  for (const Sequence& s : kSequences) sequences_[std::string(s.bytes)] = s.key;
  AddFamily(kXtermLetterKeys, kXtermModifiers, sequences_);
  AddFamily(kTildeKeys, kTildeEnds, sequences_);
}

void KeyDecoder::AddSequence(const std::string& bytes, BiosKey key) {
  if (bytes.empty()) return;
  uint8_t first = static_cast<uint8_t>(bytes[0]);
  if (first != kEscByte && (bytes.size() > 1 || first >= 0x80)) return;
  sequences_[bytes] = key;
}

void KeyDecoder::Feed(uint8_t byte, int64_t nowMicros) {
  Tick(nowMicros);
  lastByteAt_ = nowMicros;
  Process(byte);
}

void KeyDecoder::Tick(int64_t nowMicros) {
  if (pending_.empty() || nowMicros < lastByteAt_ + kEscTimeoutMicros) return;
  // Every pending byte is as old as the latest, so whatever the forced
  // resolution leaves pending is stale as well and resolved in turn; each
  // round leaves fewer bytes.
  while (!pending_.empty()) {
    if (static_cast<uint8_t>(pending_[0]) == kEscByte) {
      AdvanceEscape(true);
    } else {
      pending_.clear();  // an unfinished UTF-8 character
    }
  }
}

int64_t KeyDecoder::Deadline() const {
  return pending_.empty() ? -1 : lastByteAt_ + kEscTimeoutMicros;
}

std::optional<BiosKey> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  BiosKey key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Process(uint8_t byte) {
  if (pending_.empty()) {
    Start(byte);
  } else if (static_cast<uint8_t>(pending_[0]) == kEscByte) {
    pending_ += static_cast<char>(byte);
    AdvanceEscape(false);
  } else {
    AdvanceUtf8(byte);
  }
}

void KeyDecoder::Start(uint8_t byte) {
  if (byte == kEscByte || Utf8Length(byte) != 0) {
    pending_.assign(1, static_cast<char>(byte));
    return;
  }
  if (byte >= 0x80) return;  // a stray continuation byte or invalid lead
  auto added = sequences_.find(std::string(1, static_cast<char>(byte)));
  Emit(added != sequences_.end() ? added->second : KeyForByte(byte));
}

void KeyDecoder::AdvanceUtf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // The character broke off: drop it and start over with this byte.
    pending_.clear();
    Start(byte);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (pending_.size() < Utf8Length(static_cast<uint8_t>(pending_[0]))) return;
  std::optional<char32_t> cp = DecodeUtf8(pending_);
  pending_.clear();
  if (!cp) return;
  const auto& map = UnicodeToCp437();
  auto it = map.find(*cp);
  if (it != map.end()) Emit({it->second, 0});
}

// Pending bytes beginning with ESC, after each new byte or once they have
// waited out the timeout: the first form they take decides.
void KeyDecoder::AdvanceEscape(bool timedOut) {
  if (!timedOut && BeginsKnownSequence()) return;  // the next byte may complete it
  if (TakeKnownSequence()) return;
  if (pending_.size() == 1) {
    if (timedOut) Conclude(1, keys::kEsc);  // a lone ESC is the Esc key
    return;
  }
  if (TakeKnownSequenceAtStart()) return;
  const Form form = ShapeOf(pending_);
  switch (form.shape) {
    case Shape::kIncomplete:  // waits for the rest, until the timeout
      if (timedOut) DropUnfinished(pending_.size());
      break;
    case Shape::kComplete:  // well formed but unknown: swallowed
      Conclude(form.length, std::nullopt);
      break;
    case Shape::kBroken:  // the breaking byte starts anew
      DropUnfinished(form.length);
      break;
    case Shape::kEsc:  // ESC ESC: the Esc key, then a new start
      Conclude(1, keys::kEsc);
      break;
    case Shape::kAlt:  // Alt+key: the key alone
      Conclude(2, KeyForByte(static_cast<uint8_t>(pending_[1])));
      break;
  }
}

// True when the pending bytes are the start of a longer known sequence, so
// that the next byte may still complete it.
bool KeyDecoder::BeginsKnownSequence() const {
  auto after = sequences_.upper_bound(pending_);
  return after != sequences_.end() && after->first.starts_with(pending_);
}

bool KeyDecoder::TakeKnownSequence() {
  auto known = sequences_.find(pending_);
  if (known == sequences_.end()) return false;
  Conclude(pending_.size(), known->second);
  return true;
}

// The pending bytes went on past a known sequence, or never followed one: the
// longest known sequence at their start wins over the grammar.
bool KeyDecoder::TakeKnownSequenceAtStart() {
  for (size_t length = pending_.size() - 1; length >= 2; --length) {
    auto known = sequences_.find(pending_.substr(0, length));
    if (known != sequences_.end()) {
      Conclude(length, known->second);
      return true;
    }
  }
  return false;
}

// The first `length` pending bytes began a sequence that will not be
// finished: ESC [ or ESC O alone is Alt with that key, anything longer is
// dropped.
void KeyDecoder::DropUnfinished(size_t length) {
  std::optional<BiosKey> key;
  if (length == 2) key = KeyForByte(static_cast<uint8_t>(pending_[1]));
  Conclude(length, key);
}

// Resolves the first `length` pending bytes as `key` (or as nothing); the
// bytes after them are decoded anew.
void KeyDecoder::Conclude(size_t length, std::optional<BiosKey> key) {
  const std::string rest = pending_.substr(length);
  pending_.clear();
  if (key) Emit(*key);
  Reprocess(rest);
}

void KeyDecoder::Reprocess(const std::string& bytes) {
  for (char c : bytes) Process(static_cast<uint8_t>(c));
}
