// Saves what the editor can hold and reads the file back as orvo does, and
// aborts when a value read back is not the one saved.
//
// The input is a settings file, the marker "@@EDIT@@" and edits. The file is
// opened as `orvocfg FILE` opens it (an empty one: no file, the start values).
// Each edit is a menu byte and the keys typed into that menu, up to a byte
// 0xFF: 0 Format, 1 Colors, 2 Paths, 3 File Names, 4 Page Stop, 5 Page Break,
// 6 the Number of Bulletins dialog, 7 the path test's masthead verdicts (the
// first key's bits 1 and 2). A key byte is the key of that character; 0 and
// the next byte are an extended key and its scan code. The menus run until
// their keys are used up (the input then closes, as Esc).
//
// The editor's own save writes the file (the path test taken as passed).
// Read back, a text line must be the line the writer produced from what the
// editor held (NormaliseForSave: the documented clean-ups), a number line the
// number the editor held, and orvo must take the file: under its size limit,
// 29 lines, every number in range; a save orvo would refuse writes nothing.
// A file the editor opened whole and saved without an edit reads as the
// same record. Saving again writes the same file, and opening it gives back
// the lines the editor held after the save.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "dos/dos.h"
#include "editor/editor_state.h"
#include "editor/format_colors_menus.h"
#include "editor/open_settings.h"
#include "editor/save_config.h"
#include "editor/settings_menus.h"
#include "editor/text_dialog.h"
#include "pc/pc.h"
#include "terminal/key_decoder.h"

namespace {

constexpr std::string_view kMarker = "@@EDIT@@";
constexpr char kEditEnd = '\xFF';
const std::string kFileName = "D:\\ORVO.CFG";

// The scratch folder drive D: maps to; removed at exit and on a failure.
const std::string* scratchDir = nullptr;

void RemoveScratchDir() {
  if (scratchDir != nullptr) std::filesystem::remove_all(*scratchDir);
}

void Check(bool ok, const char* what, int line = 0) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s (line %d)\n", what, line);
  RemoveScratchDir();
  std::abort();
}

const std::string& ScratchDir() {
  if (scratchDir == nullptr) {
    char pattern[] = "/dev/shm/fuzz_settings_XXXXXX";
    Check(mkdtemp(pattern) != nullptr, "no scratch folder");
    scratchDir = new std::string(pattern);
    std::atexit(RemoveScratchDir);
  }
  return *scratchDir;
}

class VirtualClock : public Clock {
 public:
  int64_t MonotonicMicros() const override { return micros_; }
  LocalTimeOfDay LocalTime() const override { return {}; }
  void SleepMicros(int64_t wait) override { micros_ += wait > 0 ? wait : 0; }

 private:
  int64_t micros_ = 0;
};

class ScriptKeys : public KeySource {
 public:
  std::optional<BiosKey> PollKey(int64_t) override {
    if (keys.empty()) return std::nullopt;
    BiosKey key = keys.front();
    keys.pop_front();
    return key;
  }
  bool Closed() const override { return keys.empty(); }

  std::deque<BiosKey> keys;
};

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Editor {
  Editor() {
    DosMapDrive(dos, 'D', ScratchDir());
    dos.currentDrive = 3;
    pc.keys = &keys;
    pc.clock = &clock;
    pc.dos = &dos;
  }
  Dos dos;
  VirtualClock clock;
  ScriptKeys keys;
  Pc pc;
};

void QueueKeys(ScriptKeys& keys, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(bytes[i]);
    if (c == 0 && i + 1 < bytes.size()) {
      keys.keys.push_back({0, static_cast<uint8_t>(bytes[++i])});
    } else {
      keys.keys.push_back(KeyForCharacter(c));
    }
  }
}

// Runs one edit: menu `which` with `keys`.
void Edit(Editor& e, EditorState& state, uint8_t which, std::string_view keys) {
  if (which % 8 == 7) {
    const uint8_t bits = keys.empty() ? 0 : static_cast<uint8_t>(keys[0]);
    state.pathTest.ansiMastheadNone = bits & 1;
    state.pathTest.asciiMastheadNone = bits & 2;
    return;
  }
  QueueKeys(e.keys, keys);
  switch (which % 8) {
    case 0:
      RunFormatMenu(e.pc, state);
      break;
    case 1:
      RunColorsMenu(e.pc, state);
      break;
    case 2:
      RunSettingsMenu(e.pc, state, PathsMenu());
      break;
    case 3:
      RunSettingsMenu(e.pc, state, FileNamesMenu());
      break;
    case 4:
      RunSettingsMenu(e.pc, state, PageStopMenu());
      break;
    case 5:
      RunSettingsMenu(e.pc, state, PageBreakMenu());
      break;
    case 6: {
      // Not through the Other menu: its commands would save or test paths.
      const SettingsMenu& other = OtherMenu();
      const SettingsEntry& count = other.entries.front();
      EnterText(e.pc, state, count.dialog, other.dialogBackground, ValueOf(state, count.value));
      break;
    }
  }
  e.keys.keys.clear();
  e.pc.inputClosed = false;
}

std::string Save(Editor& e, EditorState& state) {
  Check(SaveConfiguration(e.pc, state), "the save failed");
  return ReadHostFile(ScratchDir() + "/ORVO.CFG");
}

// The file as orvo reads it, compared with what the editor held.
void CheckReadBack(const std::string& bytes, const ConfigRecord& held, const ConfigRecord& saved) {
  Check(bytes.size() <= kConfigSizeLimit, "orvo refuses a file this big");
  Check(bytes == ConfigFileBytes(saved), "the file is not the saved lines");
  ConfigRecord read;
  Check(SplitConfigLines(bytes, &read) == kConfigLineCount, "fewer than 29 lines read");
  Check(FirstLineOutOfRange(read) == 0, "a number read back out of range",
        FirstLineOutOfRange(read));
  for (const ConfigFieldInfo& info : kConfigFields) {
    const std::string& text = read.Field(info.line);
    if (info.form == TextForm::kPath && !text.empty()) {
      Check(text.back() == '\\' || text.back() == '/' || text.back() == ':',
            "a path without its separator", info.line);
    }
    if (info.kind != FieldKind::kNumber) {
      Check(text == saved.Field(info.line), "a text line read back differs", info.line);
      continue;
    }
    std::optional<int16_t> number = ParseConfigNumber(held.Field(info.line));
    Check(number.has_value(), "the editor held a number beyond 16 bits", info.line);
    Check(ConfigNumber(read, info.line) == *number, "a number read back differs", info.line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t at = input.find(kMarker);
  const std::string_view file = input.substr(0, at);
  std::string_view edits =
      at == input.npos ? std::string_view() : input.substr(at + kMarker.size());

  Editor e;
  const std::string hostFile = ScratchDir() + "/ORVO.CFG";
  std::filesystem::remove(hostFile);
  if (!file.empty()) std::ofstream(hostFile, std::ios::binary) << file;
  EditorState state = OpenSettingsFile(e.dos, kFileName);

  const bool untouched = edits.empty();
  while (!edits.empty()) {
    const uint8_t which = static_cast<uint8_t>(edits[0]);
    const size_t end = std::min(edits.find(kEditEnd, 1), edits.size());
    Edit(e, state, which, edits.substr(1, end - 1));
    edits.remove_prefix(std::min(end + 1, edits.size()));
  }

  const bool openedWhole = untouched && state.ui.fromFile && state.ui.openNotice.empty();
  state.pathTest.validated = true;
  const ConfigRecord held = state.settings.record;
  ConfigRecord saved = held;
  NormaliseForSave(saved, MastheadsOf(state), state.settings.keptEmpty);
  if (!SaveRefusal(ConfigFileBytes(saved)).empty()) {
    const std::string before = ReadHostFile(ScratchDir() + "/ORVO.CFG");
    Check(!SaveConfiguration(e.pc, state), "a save orvo would refuse went through");
    Check(ReadHostFile(ScratchDir() + "/ORVO.CFG") == before, "a refused save wrote");
    Check(state.settings.record.fields == held.fields, "a refused save changed the values");
    return 0;
  }
  const std::string bytes = Save(e, state);
  CheckReadBack(bytes, held, saved);
  if (openedWhole) {
    ConfigRecord opened, written;
    SplitConfigLines(file, &opened);
    SplitConfigLines(bytes, &written);
    Check(opened.fields == written.fields, "an opened file saved unchanged reads otherwise");
  }

  // The editor goes on from the saved lines, the codes in caret notation.
  ConfigRecord shown = saved;
  CodesToCaretNotation(shown);
  Check(state.settings.record.fields == shown.fields,
        "the editor holds other lines after the save");
  Check(Save(e, state) == bytes, "saving again writes another file");
  const EditorState reopened = OpenSettingsFile(e.dos, kFileName);
  Check(reopened.ui.openNotice.empty(), "the editor cannot use all of its own file");
  Check(reopened.settings.record.fields == shown.fields, "the editor reopens other lines");
  return 0;
}
