// Turns the bytes a terminal sends into PC BIOS keys.
//
// A pure state machine: bytes go in with the time they arrived, keys come
// out. It knows the xterm, rxvt and Linux-console sequences (normal and
// application cursor keys, CSI n ~, CSI 1;m X, ESC [ Z) and whatever the
// terminfo entry adds at start-up. An unknown sequence is swallowed whole.
// UTF-8 characters come out as their code page 437 codes; characters CP437
// lacks are dropped. A lone ESC is the Esc key once about 50 ms pass without
// a following byte; the time counts from the latest byte, so a sequence may
// arrive split over several reads. ESC followed by a byte that begins no
// sequence is how terminals send Alt+key: the Alt is dropped and the key
// comes out alone (ESC x gives x). ESC ESC is the Esc key, then a new start.
#ifndef ORVO_TERMINAL_KEY_DECODER_H_
#define ORVO_TERMINAL_KEY_DECODER_H_

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "pc/bios_key.h"

class KeyDecoder {
 public:
  static constexpr int64_t kEscTimeoutMicros = 50000;

  KeyDecoder();

  // Adds or replaces the key a byte sequence (beginning with ESC) stands for.
  // A single byte below 128 may also be given a key (terminfo's kbs); other
  // sequences not beginning with ESC are ignored.
  void AddSequence(const std::string& bytes, BiosKey key);

  // One byte from the terminal, received at `nowMicros`.
  void Feed(uint8_t byte, int64_t nowMicros);
  // Lets time pass: a pending ESC older than the timeout becomes the Esc key
  // (and a pending incomplete sequence is resolved as far as it can be).
  void Tick(int64_t nowMicros);
  // When Tick must next be called to resolve pending bytes; -1 when none wait.
  int64_t Deadline() const;

  // The next decoded key, in the order typed.
  std::optional<BiosKey> Next();

  // True while a key or the bytes of one wait to come out.
  bool Pending() const { return !keys_.empty() || !pending_.empty(); }

 private:
  void Process(uint8_t byte);
  void Start(uint8_t byte);
  void AdvanceEscape(bool timedOut);
  bool BeginsKnownSequence() const;
  bool TakeKnownSequence();
  bool TakeKnownSequenceAtStart();
  void DropUnfinished(size_t length);
  void Conclude(size_t length, std::optional<BiosKey> key);
  void AdvanceUtf8(uint8_t byte);
  void Reprocess(const std::string& bytes);
  void Emit(BiosKey key) { keys_.push_back(key); }

  std::map<std::string, BiosKey> sequences_;
  std::string pending_;     // an unfinished ESC sequence or UTF-8 character
  int64_t lastByteAt_ = 0;  // arrival of the latest pending byte
  std::deque<BiosKey> keys_;
};

// The BIOS key for a code page 437 character typed on its own: letters,
// digits and punctuation with their key's scan code (US layout), control
// characters 1-26 as Ctrl+letter, 8 Backspace, 9 Tab, 13 Enter, 27 Esc,
// 0 and 28-31 as the Ctrl keys that give them, 127 Ctrl+Backspace. Codes
// 128-255 have no key of their own: scan code 0.
BiosKey KeyForCharacter(uint8_t code);

#endif  // ORVO_TERMINAL_KEY_DECODER_H_
