#include "tests/support/headless_pc.h"

#include "terminal/key_decoder.h"

void RecordingDisplay::Present(const VideoMemory& video, const TextCursor& cursor) {
  ++presents;
  lastCursor = cursor;
  if (keepFrames) {
    frames.emplace_back(video.cells.begin(), video.cells.begin() + kScreenRows * kScreenColumns);
  }
}

std::optional<BiosKey> ScriptedKeys::PollKey(int64_t timeoutMicros) {
  while (!steps.empty() && steps.front().advanceMicros != 0) {
    clock_.SleepMicros(steps.front().advanceMicros);
    steps.pop_front();
  }
  if (steps.empty()) {
    clock_.SleepMicros(timeoutMicros);
    return std::nullopt;
  }
  BiosKey key = steps.front().key;
  steps.pop_front();
  return key;
}

HeadlessPc::HeadlessPc() {
  pc.display = &display;
  pc.keys = &keys;
  pc.clock = &clock;
  pc.dos = &dos;
}

void HeadlessPc::Keys(std::initializer_list<BiosKey> list) {
  for (const BiosKey& key : list) keys.steps.push_back({key, 0});
}

void HeadlessPc::Text(const std::string& text) {
  for (char c : text) keys.steps.push_back({KeyForCharacter(static_cast<uint8_t>(c)), 0});
}

void HeadlessPc::Wait(int64_t micros) { keys.steps.push_back({{}, micros}); }

std::string RowText(const std::vector<uint16_t>& cells, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += static_cast<char>(cells[(row - 1) * kScreenColumns + column - 1] & 0xFF);
  }
  return text;
}

std::string RowText(const Pc& pc, int row) { return RowText(pc.video.cells, row); }

std::string RowAttributes(const Pc& pc, int row) {
  std::string attributes;
  for (int column = 1; column <= kScreenColumns; ++column) {
    attributes += static_cast<char>(pc.video.Attr(row, column));
  }
  return attributes;
}

std::string Cells(const Pc& pc, int row, int left, int right) {
  return RowText(pc, row).substr(left - 1, right - left + 1);
}
