#include "terminal/key_decoder.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  if (second == kEscByte || second >= 0x80) return {Shape::kBroken, 1};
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
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  const BiosKey up{0, scan::kUp}, down{0, scan::kDown}, left{0, scan::kLeft},
      right{0, scan::kRight}, home{0, scan::kHome}, end{0, scan::kEnd};
  auto fkey = [](int n) {
    return BiosKey{0, static_cast<uint8_t>(n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11)};
  };

  // Cursor keys, normal and application mode, with their Ctrl forms.
  struct Letter {
    char last;
    BiosKey plain;
    BiosKey ctrl;
  };
  const Letter letters[] = {
      {'A', up, up},
      {'B', down, down},
      {'C', right, {0, scan::kCtrlRight}},
      {'D', left, {0, scan::kCtrlLeft}},
      {'H', home, {0, scan::kCtrlHome}},
      {'F', end, {0, scan::kCtrlEnd}},
      {'P', fkey(1), fkey(1)},
      {'Q', fkey(2), fkey(2)},
      {'R', fkey(3), fkey(3)},
      {'S', fkey(4), fkey(4)},
  };
  // Modifier parameter m is 1 plus the bits shift 1, alt 2, ctrl 4.
  auto hasCtrl = [](int m) { return ((m - 1) & 4) != 0; };
  for (const Letter& l : letters) {
    if (l.last < 'P') sequences_[csi + l.last] = l.plain;
    sequences_[ss3 + l.last] = l.plain;
    for (int m = 2; m <= 8; ++m) {
      sequences_[csi + "1;" + std::to_string(m) + l.last] = hasCtrl(m) ? l.ctrl : l.plain;
    }
  }
  sequences_[csi + "Z"] = {0, scan::kTab};  // Shift+Tab

  // rxvt: shifted arrows ESC [ a-d, Ctrl arrows ESC O a-d.
  sequences_[csi + "a"] = up;
  sequences_[csi + "b"] = down;
  sequences_[csi + "c"] = right;
  sequences_[csi + "d"] = left;
  sequences_[ss3 + "a"] = up;
  sequences_[ss3 + "b"] = down;
  sequences_[ss3 + "c"] = {0, scan::kCtrlRight};
  sequences_[ss3 + "d"] = {0, scan::kCtrlLeft};

  // Linux console F1-F5.
  for (int n = 1; n <= 5; ++n) sequences_[csi + "[" + static_cast<char>('A' + n - 1)] = fkey(n);

  // ESC [ n ~, with xterm modifiers (ESC [ n ; m ~) and rxvt's Shift ($),
  // Ctrl (^) and Ctrl+Shift (@) finals.
  struct Tilde {
    int n;
    BiosKey plain;
    BiosKey ctrl;
  };
  std::vector<Tilde> tildes = {
      {1, home, {0, scan::kCtrlHome}},
      {2, {0, scan::kInsert}, {0, scan::kInsert}},
      {3, {0, scan::kDelete}, {0, scan::kDelete}},
      {4, end, {0, scan::kCtrlEnd}},
      {5, {0, scan::kPageUp}, {0, scan::kCtrlPageUp}},
      {6, {0, scan::kPageDown}, {0, scan::kCtrlPageDown}},
      {7, home, {0, scan::kCtrlHome}},
      {8, end, {0, scan::kCtrlEnd}},
  };
  const int fkeyNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int i = 0; i < 12; ++i) tildes.push_back({fkeyNumbers[i], fkey(i + 1), fkey(i + 1)});
  for (const Tilde& t : tildes) {
    const std::string n = csi + std::to_string(t.n);
    sequences_[n + "~"] = t.plain;
    sequences_[n + "$"] = t.plain;
    sequences_[n + "^"] = t.ctrl;
    sequences_[n + "@"] = t.ctrl;
    for (int m = 2; m <= 8; ++m) {
      sequences_[n + ";" + std::to_string(m) + "~"] = hasCtrl(m) ? t.ctrl : t.plain;
    }
  }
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

void KeyDecoder::AdvanceEscape(bool timedOut) {
  const std::string s = pending_;
  auto after = sequences_.upper_bound(s);
  bool isPrefix = after != sequences_.end() && after->first.starts_with(s);
  if (isPrefix && !timedOut) return;
  auto exact = sequences_.find(s);
  if (exact != sequences_.end()) {
    Emit(exact->second);
    pending_.clear();
    return;
  }
  if (s.size() == 1) {
    if (timedOut) {
      Emit(keys::kEsc);
      pending_.clear();
    }
    return;
  }
  // The bytes left a known sequence behind, or never followed one: a known
  // sequence at their start wins over the grammar.
  for (size_t length = s.size() - 1; length >= 2; --length) {
    auto known = sequences_.find(s.substr(0, length));
    if (known != sequences_.end()) {
      Emit(known->second);
      pending_.clear();
      Reprocess(s.substr(length));
      return;
    }
  }
  Form form = ShapeOf(s);
  size_t consumed = form.length;
  switch (form.shape) {
    case Shape::kIncomplete:
      if (!timedOut) return;
      // ESC [ or ESC O alone is Alt with that key; anything longer is an
      // unfinished sequence and dropped.
      if (s.size() == 2) Emit(KeyForByte(static_cast<uint8_t>(s[1])));
      consumed = s.size();
      break;
    case Shape::kComplete:
      break;  // well formed but unknown: swallowed
    case Shape::kBroken:
      if (consumed == 1) Emit(keys::kEsc);
      if (consumed == 2) Emit(KeyForByte(static_cast<uint8_t>(s[1])));
      break;
    case Shape::kAlt:
      Emit(KeyForByte(static_cast<uint8_t>(s[1])));
      break;
  }
  pending_.clear();
  Reprocess(s.substr(consumed));
}

void KeyDecoder::Reprocess(const std::string& bytes) {
  for (char c : bytes) Process(static_cast<uint8_t>(c));
}
