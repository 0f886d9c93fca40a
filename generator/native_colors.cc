#include "generator/native_colors.h"

#include <array>

#include "pc/ansi_order.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

ColorAttr Normalized(ColorAttr c) {
  return {static_cast<uint8_t>(c.fg & 15), static_cast<uint8_t>(c.bg & 7)};
}

// Ctrl-A: a letter sets the foreground's colour and keeps its intensity, H
// turns intensity on, a digit (ANSI order) sets the background, and N sets
// light grey on black, the only one of them that turns intensity off.
constexpr std::array<char, 8> kCtrlALetterOfPc = {'K', 'B', 'G', 'C', 'R', 'M', 'Y', 'W'};
constexpr ColorAttr kCtrlANormal = {7, 0};

// The codes that take a screen showing `shown` to `to`, intensity on or
// unchanged.
void AppendCtrlAChanges(ColorAttr shown, ColorAttr to, std::string* out) {
  if (to.fg >= 8 && shown.fg < 8) *out += "\x01H";
  if ((to.fg & 7) != (shown.fg & 7)) {
    *out += '\x01';
    *out += kCtrlALetterOfPc[to.fg & 7];
  }
  if (to.bg != shown.bg) {
    *out += '\x01';
    *out += static_cast<char>('0' + kAnsiColorOfPc[to.bg]);
  }
}

void AppendCtrlA(ColorAttr from, ColorAttr to, std::string* out) {
  std::string viaNormal = "\x01N";
  AppendCtrlAChanges(kCtrlANormal, to, &viaNormal);
  if (from.fg >= 8 && to.fg < 8) {
    *out += viaNormal;
    return;
  }
  // N is also the shorter way where most of the colour goes back to normal.
  std::string direct;
  AppendCtrlAChanges(from, to, &direct);
  *out += direct.size() <= viaNormal.size() ? direct : viaNormal;
}

// @X00 saves the colour and @XFF brings it back, so black on black is written
// as dark grey on black: the same for the blanks it colours.
void AppendPcb(ColorAttr to, std::string* out) {
  *out += "@X";
  *out += kHexDigits[to.bg];
  *out += kHexDigits[to.fg == 0 && to.bg == 0 ? 8 : to.fg];
}

// A heart code selects one of the caller's ten colours, foreground and
// background at once. A colour takes the nearest one of WWIV's default
// scheme (the new-user colours of its shipped wwiv.ini):
//   code  colour                      chosen for
//    0    light grey       (7)        black, light grey, dark grey, white
//    1    light cyan       (11)       light cyan
//    2    yellow           (14)       brown, yellow
//    3    light magenta    (13)       light magenta
//    4    white on blue    (1*16+15)  any foreground on a blue background
//    5    light green      (10)       green, light green
//    6    light red        (12)       red, light red
//    7    light blue       (9)        blue, light blue
//    8    magenta          (5)        magenta
//    9    cyan             (3)        cyan
// Same hue first, then same intensity where the scheme has both. Black and
// dark grey take code 0 since the hearts draw on black, where black text
// would vanish. Code 4 is the scheme's only background, so a blue background
// keeps it whatever the foreground; any other background is dropped and the
// text is drawn in its foreground's code on black.
constexpr std::array<char, 16> kHeartOfForeground = {'0', '7', '5', '9', '6', '8', '2', '0',
                                                     '0', '7', '5', '1', '6', '3', '2', '0'};
constexpr uint8_t kPcBlue = 1;

char HeartCode(ColorAttr c) { return c.bg == kPcBlue ? '4' : kHeartOfForeground[c.fg]; }

void AppendHeart(ColorAttr c, std::string* out) {
  *out += '\x03';
  *out += HeartCode(c);
}

// Always two digits: a board that reads "|" and one or two digits (WWIV)
// would otherwise take a digit of the text after the code as part of it.
void AppendPipeCode(int number, std::string* out) {
  *out += '|';
  *out += static_cast<char>('0' + number / 10);
  *out += static_cast<char>('0' + number % 10);
}

// Pipe codes set the foreground (00-15, intensity included) and the
// background (16-23) apart.
void AppendPipeChange(ColorAttr from, ColorAttr to, std::string* out) {
  if (to.fg != from.fg) AppendPipeCode(to.fg, out);
  if (to.bg != from.bg) AppendPipeCode(16 + to.bg, out);
}

}  // namespace

void AppendNativeColor(NativeFormat format, ColorAttr from, ColorAttr to, std::string* out) {
  from = Normalized(from);
  to = Normalized(to);
  if (from == to) return;
  switch (format) {
    case NativeFormat::kMsg:
      AppendCtrlA(from, to, out);
      break;
    case NativeFormat::kPcb:
      AppendPcb(to, out);
      break;
    case NativeFormat::kWwivHeart:
      if (HeartCode(from) != HeartCode(to)) AppendHeart(to, out);
      break;
    case NativeFormat::kWwiv:
    case NativeFormat::kPipe:
      AppendPipeChange(from, to, out);
      break;
  }
}

void AppendWholeNativeColor(NativeFormat format, ColorAttr to, std::string* out) {
  to = Normalized(to);
  switch (format) {
    case NativeFormat::kMsg:
      *out += "\x01N";
      AppendCtrlAChanges(kCtrlANormal, to, out);
      break;
    case NativeFormat::kPcb:
      AppendPcb(to, out);
      break;
    case NativeFormat::kWwivHeart:
      AppendHeart(to, out);
      break;
    case NativeFormat::kWwiv:
    case NativeFormat::kPipe:
      AppendPipeCode(to.fg, out);
      AppendPipeCode(16 + to.bg, out);
      break;
  }
}

std::string_view NativeClearScreen(NativeFormat format) {
  switch (format) {
    case NativeFormat::kMsg:
      return "\x01L";
    case NativeFormat::kPcb:
      return "@CLS@";
    case NativeFormat::kWwiv:
    case NativeFormat::kWwivHeart:
      return "\x0c";
    case NativeFormat::kPipe:
      return "|CL";
  }
  return {};
}

bool AppendSigilBeforeOwnCode(NativeFormat format, char sigil, ColorAttr color, std::string* out) {
  if (sigil != '|') return false;
  color = Normalized(color);
  switch (format) {
    case NativeFormat::kWwiv:
      *out += sigil;
      AppendPipeCode(color.fg, out);
      return true;
    case NativeFormat::kWwivHeart:
      *out += sigil;
      AppendHeart(color, out);
      return true;
    case NativeFormat::kMsg:
    case NativeFormat::kPcb:
    case NativeFormat::kPipe:
      break;
  }
  return false;
}
