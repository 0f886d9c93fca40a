// Keys from the raw bytes on standard input, decoded by a KeyDecoder.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "pc/clock.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_internal.h"

namespace terminal_internal {
namespace {

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(Clock& clock, std::unique_ptr<KeyDecoder> decoder)
      : clock_(clock), decoder_(std::move(decoder)) {}

  std::optional<BiosKey> PollKey(int64_t timeoutMicros) override {
    if (TakeResize()) return std::nullopt;
    const int64_t end = clock_.MonotonicMicros() + (timeoutMicros > 0 ? timeoutMicros : 0);
    bool waited = false;
    for (;;) {
      const int64_t now = clock_.MonotonicMicros();
      decoder_->Tick(now);
      if (std::optional<BiosKey> key = decoder_->Next()) return key;
      if (waited && now >= end) return std::nullopt;
      waited = true;

      // Wake up for the caller's time limit or for the decoder's, whichever
      // comes first (a lone ESC becomes the Esc key after a short while).
      int64_t until = end;
      const int64_t deadline = decoder_->Deadline();
      if (deadline >= 0 && deadline < until) until = deadline;
      const int64_t waitMillis = until > now ? (until - now + 999) / 1000 : 0;
      const int timeout = waitMillis > INT_MAX ? INT_MAX : static_cast<int>(waitMillis);

      if (endOfInput_) {
        // Nothing more will come; wait out the time so that callers do not spin.
        poll(nullptr, 0, timeout);
        if (TakeResize()) return std::nullopt;
        continue;
      }
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
      const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
      if (ready < 0) {
        // Interrupted (a signal) or failed: nothing has been read yet.
        if (TakeResize()) return std::nullopt;
        continue;
      }
      if (TakeResize()) return std::nullopt;
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ReadInput();
    }
  }

  // A terminal that has gone reads as the end of input (0 bytes) or fails
  // (EIO); no key can come after that.
  bool Closed() const override { return endOfInput_ && !decoder_->Pending(); }

 private:
  // One read of what is waiting; poll said there is something, so this does
  // not block.
  void ReadInput() {
    unsigned char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0) {
      if (errno != EINTR && errno != EAGAIN) endOfInput_ = true;
      return;
    }
    if (count == 0) {
      endOfInput_ = true;
      return;
    }
    const int64_t now = clock_.MonotonicMicros();
    for (ssize_t i = 0; i < count; ++i) decoder_->Feed(buffer[i], now);
  }

  Clock& clock_;
  std::unique_ptr<KeyDecoder> decoder_;
  bool endOfInput_ = false;
};

}  // namespace

std::unique_ptr<KeySource> MakeKeySource(Clock& clock, std::unique_ptr<KeyDecoder> decoder) {
  return std::make_unique<TerminalKeys>(clock, std::move(decoder));
}

}  // namespace terminal_internal
