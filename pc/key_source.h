// Where keys come from: the terminal, or a test's script.
#ifndef ORVO_PC_KEY_SOURCE_H_
#define ORVO_PC_KEY_SOURCE_H_

#include <cstdint>
#include <optional>

#include "pc/bios_key.h"

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key, waiting at most `timeoutMicros` for it (0: do not wait).
  // Nothing when none came in time. A terminal source also returns nothing
  // after a window-size change, which the caller answers with a redraw.
  virtual std::optional<BiosKey> PollKey(int64_t timeoutMicros) = 0;
  // True once no key can ever come again (the terminal hung up, a test's
  // script ran out).
  virtual bool Closed() const { return false; }
};

#endif  // ORVO_PC_KEY_SOURCE_H_
