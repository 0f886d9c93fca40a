// Feeds a settings file and a news item through the settings reader, the
// colour tables, the three layouts' pieces, the item checks, the composer and
// the plain file's encoder, all in process, and aborts when a composed
// bulletin breaks its shape.
//
// The input is the settings file, the marker "@@ITEM@@" and the news item; one
// line end right after the marker is dropped so that a seed reads as the two
// files one after the other. Without the marker the whole input is the
// settings file and the item is empty.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "generator/ansi_colors.h"
#include "generator/bulletin_writer.h"
#include "generator/composer.h"
#include "generator/encoders.h"
#include "generator/layout_pieces.h"
#include "generator/layout_select.h"
#include "generator/load_config.h"
#include "generator/news_item.h"
#include "generator/run_state.h"

namespace {

constexpr std::string_view kMarker = "@@ITEM@@";
constexpr char kEscape = '\x1b';
const std::string kDate = "Dated 03-14-1995";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

size_t Escapes(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), kEscape));
}

bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

// Splits the input at the marker into settings bytes and item bytes.
void SplitInput(std::string_view input, std::string_view* settings, std::string_view* item) {
  size_t at = input.find(kMarker);
  if (at == input.npos) {
    *settings = input;
    *item = {};
    return;
  }
  *settings = input.substr(0, at);
  std::string_view rest = input.substr(at + kMarker.size());
  if (rest.starts_with("\r\n")) {
    rest.remove_prefix(2);
  } else if (rest.starts_with("\n")) {
    rest.remove_prefix(1);
  }
  *item = rest;
}

// Light grey on black in layout 1, what a run would use if the file were
// readable; the fuzzer keeps composing when it is not.
void DefaultSettings(RunSettings& s) {
  s = RunSettings{};
  s.SetNumber(kLayoutMode, 1);
  for (int line : {kOddRowFg, kEvenRowFg, kTitleFg, kBorderFg}) s.SetNumber(line, 7);
}

// Reads the settings bytes the way the loader does; false when the file is
// damaged and the defaults stand in.
bool LoadSettings(std::string_view bytes, RunState& run) {
  int taken = SplitConfigLines(bytes, &run.settings.record);
  Check(taken >= 0 && taken <= kConfigLineCount, "settings line count");
  for (const std::string& field : run.settings.record.fields) {
    Check(!HasLineEnd(field), "line end kept in a settings line");
  }
  if (taken < kConfigLineCount || FirstLineOutOfRange(run.settings.record) != 0) {
    DefaultSettings(run.settings);
    return false;
  }
  for (const ConfigFieldInfo& info : kConfigFields) {
    if (info.kind != FieldKind::kNumber) continue;
    int16_t value = ConfigNumber(run.settings.record, info.line);
    Check(value >= info.minimum && value <= info.maximum, "in-range number read out of range");
  }
  ConvertSettings(run.settings);
  return true;
}

// The colour file's and the plain file's encoders.
std::vector<Encoder> Encoders(const RunState& run) {
  return {MakeEncoder(OutputFormat::kColor, Board::kGeneric, run.layout.ansi, "", ""),
          MakeEncoder(OutputFormat::kPlain, Board::kGeneric, run.layout.ansi, "", "")};
}

void BuildPieces(LayoutPieces& pieces, const RunState& run, int layout) {
  switch (layout) {
    case 1:
      BuildStandardPieces(pieces, run.layout.colors);
      break;
    case 2:
      BuildCheckeredPieces(pieces, run.layout.colors);
      break;
    case 3:
      BuildTeletypePieces(pieces, run.layout.colors);
      break;
  }
  EncodePieces(pieces, Encoders(run));
}

std::string PlainLine(const ModelLine& line, const RunState& run) {
  Encoder plain = Encoders(run)[1];
  LineParts parts;
  const size_t n = EncodeLineParts(plain, line, 1, &parts);
  std::string text;
  for (size_t i = 0; i < n; ++i) text += parts[i];
  return text;
}

// Composes a copy of the validated `item` and checks the bulletin's shape.
// The plain file holds no escape byte: news text shows none.
void ComposeAndCheck(const LayoutPieces& pieces, int layout, const std::vector<std::string>& item,
                     const RunState& run) {
  std::vector<std::string> lines = item;
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  BulletinText bulletin;
  ComposeItem(pieces, layout, ItemText{&views}, kDate, &bulletin);

  Check(bulletin.headLines.size() == 4, "heading is not 4 lines");
  Check(bulletin.footLines.size() == 4, "footer is not 4 lines");
  Check(bulletin.body.lines == &views && lines == item, "body lines differ from item lines");

  for (const ModelLine& line : bulletin.headLines) {
    Check(Escapes(PlainLine(line, run)) == 0, "escape byte in the plain heading");
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    const BodyRow row = BodyRowOf(pieces, ItemText{&views}, j + 1);
    const std::string ascii =
        std::string(row.LeftIn(1)) + std::string(row.text.text) + std::string(row.RestIn(1));
    Check(ascii.size() == 79, "plain body row is not 79 bytes");
    Check(Escapes(ascii) == 0, "escape byte in a plain body row");
  }
  for (const ModelLine& line : bulletin.footLines) {
    Check(Escapes(PlainLine(line, run)) == 0, "escape byte in the plain footer");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view settingsBytes, itemBytes;
  SplitInput(std::string_view(reinterpret_cast<const char*>(data), size), &settingsBytes,
             &itemBytes);
  if (itemBytes.size() > kItemSizeLimit) return 0;  // the reader refuses such items

  RunState run;
  bool settingsValid = LoadSettings(settingsBytes, run);
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);

  std::string text;
  std::vector<std::string> item;
  DecodeItemLines(itemBytes, {}, &text, &item);
  // A run splits each item into the vector the item before left behind.
  std::vector<std::string> reused;
  DecodeItemLines(settingsBytes, {}, &text, &reused);
  DecodeItemLines(itemBytes, {}, &text, &reused);
  Check(reused == item, "split differs when reusing the lines of another item");
  for (const std::string& line : item) {
    Check(std::none_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          "control character kept");
  }
  for (ItemCharset charset : {ItemCharset::kUtf8, ItemCharset::kCp437}) {
    std::vector<std::string> folded;
    DecodeItemLines(itemBytes, {charset, true}, &text, &folded);
    Check(ValidateNewsItem(folded).code != RunError::kBodyLineTooLong,
          "a folded line is still too long");
  }
  const RunError error = ValidateNewsItem(item).code;
  Check(error == RunError::kNone || error == RunError::kHeadlineTooLong ||
            error == RunError::kNoHeadline || error == RunError::kBodyLineTooLong,
        "unknown item error");

  // The pieces are run-wide: each build leaves the other layouts' pieces alone.
  LayoutPieces pieces;
  for (int layout = 1; layout <= 3; ++layout) {
    BuildPieces(pieces, run, layout);
    if (error == RunError::kNone) ComposeAndCheck(pieces, layout, item, run);
  }

  if (settingsValid) {
    const int mode = run.settings.Number(kLayoutMode);
    int before = 0;
    for (int bulletin = 1; bulletin <= 4; ++bulletin) {
      if (SelectLayout(run.layout, run.settings, bulletin)) {
        EncodePieces(run.layout.pieces, Encoders(run));
      }
      const int current = run.layout.choice.current;
      Check(current >= 1 && current <= 3, "layout outside 1-3");
      if (mode <= 3) Check(current == mode, "fixed mode changed layout");
      if (mode == 4 && bulletin > 1) Check(current == before % 3 + 1, "mode 4 did not rotate");
      if (mode == 6 && bulletin > 1) Check(current != before, "mode 6 repeated a layout");
      if (error == RunError::kNone) ComposeAndCheck(run.layout.pieces, current, item, run);
      before = current;
    }
  }
  return 0;
}
