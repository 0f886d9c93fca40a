// Feeds terminal bytes with their arrival times into a KeyDecoder and aborts
// when the decoder breaks one of its promises: a deadline exactly while bytes
// wait, counted from the latest byte; nothing left waiting once the deadline
// has passed; no key out of a decoder that had nothing pending; no more keys
// than bytes; and the same keys whatever the times, as long as the same gaps
// reach the timeout.
//
// The input opens with a count byte (0-3 added sequences, each a header byte
// with its length in bits 0-2 and "begins with ESC" in bit 3, its bytes and
// the key's character and scan code), then reads: a header byte with the
// read's length in bits 0-3, "Tick before the read" in bit 4 and the gap
// before the read in bits 5-7, then the read's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

constexpr int64_t kTimeout = KeyDecoder::kEscTimeoutMicros;
// Gaps before a read; no gap at all is twice as likely.
constexpr int64_t kGaps[] = {0, 0, 1, 30000, kTimeout - 1, kTimeout, kTimeout + 1, 1000000};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  bool Empty() const { return at_ == end_; }
  uint8_t Byte() { return Empty() ? 0 : *at_++; }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

struct Added {
  std::string bytes;
  BiosKey key;
};

std::vector<Added> ReadAddedSequences(Input& in) {
  std::vector<Added> added;
  for (int count = in.Byte() % 4; count > 0 && !in.Empty(); --count) {
    const uint8_t header = in.Byte();
    std::string bytes = (header & 8) ? "\x1b" : "";
    for (int i = header & 7; i > 0; --i) bytes += static_cast<char>(in.Byte());
    BiosKey key;
    key.character = in.Byte();
    key.scan = in.Byte();
    added.push_back({bytes, key});
  }
  return added;
}

// Takes every key out, checking that none comes while nothing was pending.
void Drain(KeyDecoder& decoder, std::vector<BiosKey>& keys) {
  const bool pending = decoder.Pending();
  std::optional<BiosKey> key = decoder.Next();
  Check(pending || !key, "a key came out of a decoder with nothing pending");
  for (; key; key = decoder.Next()) keys.push_back(*key);
  Check(!decoder.Pending() || decoder.Deadline() != -1, "pending bytes without a deadline");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  Input in(data, size);
  const std::vector<Added> added = ReadAddedSequences(in);

  // `decoder` gets the input's times and Ticks; `reference` gets every byte
  // at once except that each gap that reaches the timeout is exactly the
  // timeout, and no Tick until the end. Building the sequence table is most
  // of a run, so a run without added sequences reuses the two decoders the
  // last such run left with nothing pending, and a run with them starts from
  // copies of a fresh one.
  static const KeyDecoder fresh;
  static KeyDecoder plainDecoder, plainReference;
  std::optional<KeyDecoder> addedDecoder, addedReference;
  if (!added.empty()) {
    addedDecoder.emplace(fresh);
    addedReference.emplace(fresh);
  }
  KeyDecoder& decoder = addedDecoder ? *addedDecoder : plainDecoder;
  KeyDecoder& reference = addedReference ? *addedReference : plainReference;
  Check(!decoder.Pending() && !reference.Pending(), "a decoder left pending by the last run");
  for (const Added& a : added) {
    decoder.AddSequence(a.bytes, a.key);
    reference.AddSequence(a.bytes, a.key);
  }
  std::vector<BiosKey> keys, referenceKeys;
  int64_t now = 0, lastFeed = 0, lastCall = 0, referenceNow = 0;
  size_t bytesIn = 0;
  while (!in.Empty()) {
    const uint8_t header = in.Byte();
    now += kGaps[header >> 5];
    const int64_t deadline = decoder.Deadline();
    if (deadline != -1) {
      // Just short of the deadline nothing changes.
      const int64_t early = deadline - 1 < now ? deadline - 1 : now;
      if (early >= lastCall) {
        decoder.Tick(early);
        lastCall = early;
        Check(decoder.Deadline() == deadline, "an early Tick moved the deadline");
        Check(!decoder.Next(), "an early Tick gave a key");
      }
      if ((header & 16) && now >= deadline) {
        decoder.Tick(now);
        lastCall = now;
        Check(decoder.Deadline() == -1, "bytes left pending after their deadline");
      }
    }
    for (int i = header & 15; i > 0 && !in.Empty(); --i) {
      const uint8_t byte = in.Byte();
      if (now - lastFeed >= kTimeout) referenceNow += kTimeout;
      decoder.Feed(byte, now);
      reference.Feed(byte, referenceNow);
      lastFeed = lastCall = now;
      ++bytesIn;
      const int64_t after = decoder.Deadline();
      Check(after == -1 || after == now + kTimeout, "deadline not counted from the latest byte");
      Check(after == -1 || decoder.Pending(), "a deadline with nothing pending");
    }
    Drain(decoder, keys);
    Check(keys.size() + (decoder.Deadline() != -1 ? 1 : 0) <= bytesIn, "more keys than bytes");
  }

  const int64_t end = now + 10 * kTimeout;
  decoder.Tick(end);
  Check(decoder.Deadline() == -1, "bytes left pending long after the last");
  Drain(decoder, keys);
  Check(!decoder.Pending(), "still pending after the keys were taken");
  Check(keys.size() <= bytesIn, "more keys than bytes");

  reference.Tick(referenceNow + kTimeout);
  Drain(reference, referenceKeys);
  Check(!reference.Pending(), "the reference still pending after the keys were taken");
  Check(keys == referenceKeys, "the keys depend on more than which gaps reach the timeout");
  return 0;
}
