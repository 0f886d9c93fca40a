// A PC without a terminal: a display that keeps the frames it was shown, a
// key source that plays a script, and a virtual clock that moves on
// whenever the program waits. Editor tests run in milliseconds.
#ifndef ORVO_TESTS_SUPPORT_HEADLESS_PC_H_
#define ORVO_TESTS_SUPPORT_HEADLESS_PC_H_

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "pc/bios_key.h"
#include "pc/display.h"
#include "pc/key_source.h"
#include "pc/pc.h"
#include "tests/support/fake_clock.h"

class RecordingDisplay : public Display {
 public:
  void Present(const VideoMemory& video, const TextCursor& cursor) override;
  void Invalidate() override {}
  void Bell() override { ++bells; }
  bool Hidden() const override { return hidden; }

  bool keepFrames = false;
  std::vector<std::vector<uint16_t>> frames;  // the screen of every frame shown, when kept
  int presents = 0;
  int bells = 0;
  bool hidden = false;  // as a terminal too small to show the screen
  TextCursor lastCursor;
};

// One step of a key script: a key, or time passing before the next one.
struct ScriptStep {
  BiosKey key;
  int64_t advanceMicros = 0;  // when not 0, the step only lets time pass
};

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(FakeClock& clock) : clock_(clock) {}
  std::optional<BiosKey> PollKey(int64_t timeoutMicros) override;
  bool Closed() const override { return steps.empty(); }

  std::deque<ScriptStep> steps;

 private:
  FakeClock& clock_;
};

// A Pc wired to the doubles above.
struct HeadlessPc {
  HeadlessPc();
  void Keys(std::initializer_list<BiosKey> keys);
  void Text(const std::string& text);  // each character as its key
  void Wait(int64_t micros);

  FakeClock clock;
  Dos dos = MakeHostDos();
  RecordingDisplay display;
  ScriptedKeys keys{clock};
  Pc pc;
};

// Row `row` (1-25) of the screen: its characters, and its attributes as bytes.
std::string RowText(const Pc& pc, int row);
std::string RowText(const std::vector<uint16_t>& cells, int row);
std::string RowAttributes(const Pc& pc, int row);
// The characters of columns `left` to `right` of a row.
std::string Cells(const Pc& pc, int row, int left, int right);

#endif  // ORVO_TESTS_SUPPORT_HEADLESS_PC_H_
