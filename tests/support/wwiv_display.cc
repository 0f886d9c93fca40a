#include "tests/support/wwiv_display.h"

#include <algorithm>

#include "tests/support/terminal_cells.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Wwiv {
  const WwivColors& colors;
  WwivShown shown;
  uint8_t attr = 7;
  bool callerColorSet = false;  // colour 0 comes back at the line's end

  void SetAttr(uint8_t to) {
    if (to == attr) return;
    attr = to;
    shown.terminal += AttributeSequence(to);
  }

  void CallerColor(int n) {
    const uint8_t to = n >= 0 && n <= 9 ? colors[n] : 7;
    if (to == attr) return;
    SetAttr(to);
    callerColorSet = true;
  }

  void ActedOn(std::string_view code) { shown.actedOn.emplace_back(code); }

  // The codes after a '|' at `at`; where reading goes on.
  size_t Pipe(std::string_view line, size_t at) {
    if (at == line.size()) {
      shown.terminal += '|';
      return at;
    }
    const char c = line[at];
    if (IsDigit(c)) {
      int n = c - '0';
      ++at;
      if (at < line.size() && IsDigit(line[at])) n = n * 10 + (line[at++] - '0');
      SetAttr(static_cast<uint8_t>(n < 16 ? n | (attr & 0xF0) : (n << 4 & 0xF0) | (attr & 0x0F)));
      return at;
    }
    if (c == '#') {
      ++at;
      int n = 0;
      if (at < line.size() && IsDigit(line[at])) n = line[at++] - '0';
      CallerColor(n);
      return at;
    }
    if (c == '@') {
      const size_t end = std::min(at + 2, line.size());
      ActedOn(line.substr(at - 1, end - at + 1));
      return end;
    }
    if (c == '{') {
      const size_t close = line.find('}', at);
      if (close == std::string_view::npos) {
        shown.terminal += line.substr(at);
        return line.size();
      }
      ActedOn(line.substr(at - 1, close - at + 2));
      return close + 1;
    }
    if (c == '[') {
      size_t end = at + 1;
      while (end < line.size() && (IsDigit(line[end]) || line[end] == ';')) ++end;
      if (end < line.size() && std::string_view("ABCDHJK").find(line[end]) != line.npos) {
        ActedOn(line.substr(at - 1, end - at + 2));
        return end + 1;
      }
      shown.terminal += line.substr(at, end - at);
      return end;
    }
    shown.terminal += '|';
    return at;
  }

  void Line(std::string_view line) {
    size_t at = 0;
    while (at < line.size()) {
      const char c = line[at];
      if (c == '|') {
        at = Pipe(line, at + 1);
      } else if (c == '\x03' && at + 1 < line.size()) {
        const auto code = static_cast<unsigned char>(line[at + 1]);
        if (code >= 32 && code <= 126) CallerColor(code - '0');
        at += 2;
      } else if (c == '\x0f' && at + 2 < line.size()) {
        ActedOn(line.substr(at, 3));
        at += 3;
      } else if (c == '\x0f') {
        shown.terminal += c;  // and the rest of the line is dropped
        return;
      } else {
        shown.terminal += c;
        ++at;
      }
    }
  }

  void EndLine() {
    shown.terminal += '\r';
    if (callerColorSet) CallerColor(0);
    callerColorSet = false;
    shown.terminal += '\n';
  }
};

}  // namespace

WwivShown ShowOnWwiv(std::string_view file, const WwivColors& callerColors) {
  Wwiv wwiv{callerColors, {}};
  size_t start = 0;
  while (start < file.size()) {
    const size_t lf = file.find('\n', start);
    const size_t end = lf == file.npos ? file.size() : lf;
    std::string_view line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('\0'));
    const size_t endOfFile = line.find('\x1a');
    wwiv.Line(line.substr(0, endOfFile));
    if (endOfFile != line.npos) break;
    wwiv.EndLine();
    start = end + 1;
  }
  return wwiv.shown;
}
