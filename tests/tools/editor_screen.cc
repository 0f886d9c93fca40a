// Writes the editor's screen, after a script of keys, as an ANSI picture on
// standard output (code page 437 text with colour sequences), for the
// README's picture: `orvocfg_screen | ansilove -o orvocfg.png /dev/stdin`.
// The editor runs headless from the defaults; the screen is taken when the
// keys have run out, with whatever menu they opened still open.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "pc/bios_key.h"
#include "pc/screen.h"
#include "terminal/key_decoder.h"
#include "tests/support/headless_pc.h"

namespace {

// Plays its keys, then keeps the screen as it is and closes the input.
class SnapshotKeys : public KeySource {
 public:
  SnapshotKeys(FakeClock& clock, const Pc& pc, std::deque<BiosKey> keys)
      : clock_(clock), pc_(pc), keys_(std::move(keys)) {}
  std::optional<BiosKey> PollKey(int64_t timeoutMicros) override {
    // A little time between keys lets every window finish opening.
    clock_.SleepMicros(timeoutMicros);
    if (keys_.empty()) {
      if (screen_.empty())
        screen_.assign(pc_.video.cells.begin(), pc_.video.cells.begin() + kCells);
      return std::nullopt;
    }
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool Closed() const override { return !screen_.empty(); }
  const std::vector<uint16_t>& screen() const { return screen_; }

 private:
  static constexpr int kCells = kScreenRows * kScreenColumns;
  FakeClock& clock_;
  const Pc& pc_;
  std::deque<BiosKey> keys_;
  std::vector<uint16_t> screen_;
};

// The ANSI colour number of a PC colour (the PC counts blue as 1, red as 4).
int AnsiColor(int pc) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7];
}

std::string Picture(const std::vector<uint16_t>& cells) {
  std::string ans;
  int last = -1;
  for (int row = 0; row < kScreenRows; ++row) {
    ans += "\x1b[" + std::to_string(row + 1) + ";1H";  // no line end: column 80 wraps
    for (int column = 0; column < kScreenColumns; ++column) {
      const uint16_t cell = cells[row * kScreenColumns + column];
      const int attribute = cell >> 8;
      if (attribute != last) {
        ans += "\x1b[0;" + std::string(attribute & 0x08 ? "1;" : "") + "3" +
               std::to_string(AnsiColor(attribute)) + ";4" +
               std::to_string(AnsiColor(attribute >> 4)) + (attribute & 0x80 ? ";5" : "") + "m";
        last = attribute;
      }
      ans += static_cast<char>(cell & 0xFF);
    }
  }
  return ans + "\x1b[0m";
}

}  // namespace

int main() {
  HeadlessPc h;
  // Along the bar to Other, open it, and down to Test Paths Given.
  std::deque<BiosKey> keys(6, keys::kRight);
  keys.push_back(keys::kEnter);
  keys.push_back(keys::kDown);
  keys.push_back(keys::kDown);
  SnapshotKeys snapshot(h.clock, h.pc, keys);
  h.pc.keys = &snapshot;
  EditorState state = MakeEditorState();
  RunEditor(h.pc, state);
  const std::string picture = Picture(snapshot.screen());
  std::fwrite(picture.data(), 1, picture.size(), stdout);
  return snapshot.screen().empty() ? 1 : 0;
}
