#include "pc/bios.h"

#include <algorithm>

namespace {

constexpr uint8_t kTeletypeAttribute = 0x07;
constexpr int64_t kPollMicros = 100000;  // wake up now and then to redraw

void ScrollUp(Pc& pc) {
  auto& cells = pc.video.cells;
  std::copy(cells.begin() + kScreenColumns, cells.begin() + kScreenColumns * kScreenRows,
            cells.begin());
  std::fill(cells.begin() + kScreenColumns * (kScreenRows - 1),
            cells.begin() + kScreenColumns * kScreenRows, MakeCell(' ', kTeletypeAttribute));
}

void NewLine(Pc& pc) {
  if (pc.cursor.row < kScreenRows) {
    ++pc.cursor.row;
  } else {
    ScrollUp(pc);
  }
}

}  // namespace

bool IsColorDisplay(const Pc& pc) { return pc.video.adapter != Adapter::kMonochrome; }

EgaInfo QueryEga(const Pc& pc) {
  switch (pc.video.adapter) {
    case Adapter::kVga:
    case Adapter::kEga:
      return {1, 256};
    default:
      return {0, 0};
  }
}

bool QueryVga(const Pc& pc) { return pc.video.adapter == Adapter::kVga; }

uint32_t BiosTicks(const Pc& pc) {
  // 1,193,180 Hz / 65,536: about 18.2065 ticks a second.
  int64_t micros = pc.clock->MonotonicMicros();
  return static_cast<uint32_t>(micros * 1193180 / 65536 / 1000000);
}

namespace {

// A key that comes within `micros`. One typed while the screen is not shown
// (the terminal is too small) would act on what the user cannot see: it is
// dropped with a bell.
std::optional<BiosKey> PollShownKey(Pc& pc, int64_t micros) {
  std::optional<BiosKey> key = pc.keys->PollKey(micros);
  if (key && pc.display != nullptr && pc.display->Hidden()) {
    Beep(pc);
    return std::nullopt;
  }
  return key;
}

// Sleeps for `micros`, or, when `anyKey`, until a key comes within them
// (true: the key is used up).
bool SleepOrKey(Pc& pc, int64_t micros, bool anyKey) {
  if (anyKey && !pc.inputClosed && pc.keys != nullptr && !pc.keys->Closed()) {
    return PollShownKey(pc, micros).has_value();
  }
  pc.clock->SleepMicros(micros);
  return false;
}

void WaitTicks(Pc& pc, unsigned n, bool anyKey) {
  uint64_t changes = 0;
  const uint64_t wanted = static_cast<uint64_t>(n) * 18;
  uint32_t last = BiosTicks(pc);
  while (changes < wanted) {
    ShowScreen(pc);
    // Sleep to just past the next tick.
    int64_t now = pc.clock->MonotonicMicros();
    int64_t nextTick = (static_cast<int64_t>(last) + 1) * 65536 * 1000000 / 1193180 + 1;
    if (SleepOrKey(pc, std::max<int64_t>(nextTick - now, 1), anyKey)) return;
    uint32_t ticks = BiosTicks(pc);
    if (ticks != last) {
      ++changes;
      last = ticks;
    }
  }
}

}  // namespace

void WaitSeconds(Pc& pc, unsigned n) { WaitTicks(pc, n, false); }

void WaitSecondsOrKey(Pc& pc, unsigned n) { WaitTicks(pc, n, true); }

BiosKey ReadKey(Pc& pc) {
  for (;;) {
    ShowScreen(pc);
    if (pc.inputClosed || pc.keys == nullptr || pc.keys->Closed()) {
      pc.inputClosed = true;
      return keys::kEsc;
    }
    if (std::optional<BiosKey> key = PollShownKey(pc, kPollMicros)) return *key;
  }
}

void TeletypeWrite(Pc& pc, std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      pc.cursor.column = 1;
    } else if (c == '\n') {
      NewLine(pc);
    } else {
      int offset = (pc.cursor.row - 1) * kScreenColumns + pc.cursor.column - 1;
      pc.video.cells[offset] = MakeCell(static_cast<uint8_t>(c), kTeletypeAttribute);
      if (++pc.cursor.column > kScreenColumns) {
        pc.cursor.column = 1;
        NewLine(pc);
      }
    }
  }
}

void TeletypeClear(Pc& pc) {
  std::fill(pc.video.cells.begin(), pc.video.cells.begin() + kScreenColumns * kScreenRows,
            MakeCell(' ', kTeletypeAttribute));
  SetCursorPosition(pc, 1, 1);
}

void SetCursorPosition(Pc& pc, int row, int column) {
  pc.cursor.row = std::clamp(row, 1, kScreenRows);
  pc.cursor.column = std::clamp(column, 1, kScreenColumns);
}

void Beep(Pc& pc) {
  if (pc.display != nullptr) pc.display->Bell();
}
