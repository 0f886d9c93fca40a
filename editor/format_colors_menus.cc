#include "editor/format_colors_menus.h"

#include <cmath>
#include <cstdlib>

#include "config/config_fields.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "editor/test_pattern.h"
#include "pc/bios.h"

namespace {

const MenuSpec kFormatMenu = {" Format Options ",
                              {"Standard Format ", "Checkered Format", "Teletype Format",
                               "Alternating", "True Random", "Controlled Random"},
                              false};

const MenuSpec kColorsMenu = {
    " Color Options ",
    {"Text, Odd Rows", "Text, Even Rows", "Title And Date", "Border", "Mat Color"},
    false};

// The record's fields of each colour item (foreground, background; the mat
// has a background only).
struct ItemFields {
  int foreground;
  int background;
};
constexpr ItemFields kItemFields[kColorItems] = {{kOddRowFg, kOddRowBg},
                                                 {kEvenRowFg, kEvenRowBg},
                                                 {kTitleFg, kTitleBg},
                                                 {kBorderFg, kBorderBg},
                                                 {0, kMatBg}};

void WriteFormatMarker(Pc& pc, int row) {
  PrintAt(pc, "\xFE", row, kMarkerColumn, palette::kMenuMarker, 0, 0);
}

// The row of the current layout, when the menu has been left before.
int FormatMenuOpened(Pc& pc, EditorState& state) {
  const std::string& mode = state.record.Field(kLayoutMode);
  if (state.formatMenuVisited == 0 || mode.empty()) return kMenuTopRow;
  long value = std::lround(std::strtod(mode.c_str(), nullptr));
  int row = 6 + static_cast<int>(value);
  if (row < kMenuTopRow || row > kMenuTopRow + 5) return kMenuTopRow;
  WriteFormatMarker(pc, row);
  return row;
}

MenuStep FormatMenuEnter(Pc& pc, EditorState& state, int row, const OpenWindow&) {
  for (int r = kMenuTopRow; r <= kMenuTopRow + 5; ++r) {
    PrintAt(pc, " ", r, kMarkerColumn, palette::kMenuMarker, 0, 0);
  }
  WriteFormatMarker(pc, row);
  state.record.Field(kLayoutMode) = std::to_string(row - 6);
  return MenuStep::kStay;
}

int Wrapped(int value, int count) { return (value % count + count) % count; }

void PaintItem(Pc& pc, const EditorState& state, ColorItemId item) {
  const WorkingColor& color = state.colors[item];
  const uint8_t attribute = MakeAttribute(color.foreground, color.background);
  for (const ScreenRegion& r : ColorItemRegions(item)) {
    PaintRect(pc, r.top, r.left, r.bottom, r.right, attribute, 0, state.fastVideo);
  }
}

// A non-negative colour number is stored with one leading blank.
std::string ColorText(int value) { return (value >= 0 ? " " : "") + std::to_string(value); }

void ApplyArrow(WorkingColor& color, ColorItemId item, const BiosKey& key) {
  if (key.character != 0) return;
  if (item == kMatItem) {
    if (key.scan == scan::kUp || key.scan == scan::kLeft) --color.background;
    if (key.scan == scan::kDown || key.scan == scan::kRight) ++color.background;
  } else {
    if (key.scan == scan::kUp) --color.foreground;
    if (key.scan == scan::kDown) ++color.foreground;
    if (key.scan == scan::kLeft) --color.background;
    if (key.scan == scan::kRight) ++color.background;
  }
  color.foreground = Wrapped(color.foreground, 16);
  color.background = Wrapped(color.background, 8);
}

}  // namespace

void PaintColorItems(Pc& pc, const EditorState& state) {
  for (int item = 0; item < kColorItems; ++item)
    PaintItem(pc, state, static_cast<ColorItemId>(item));
}

void RunFormatMenu(Pc& pc, EditorState& state) {
  state.fastVideo = true;
  MenuHooks hooks;
  hooks.opened = FormatMenuOpened;
  hooks.enter = FormatMenuEnter;
  hooks.left = [](EditorState& s, int row) { s.formatMenuVisited = row; };
  RunMenu(pc, state, kFormatMenu, hooks);
}

void ChooseColor(Pc& pc, EditorState& state, ColorItemId item) {
  WorkingColor& color = state.colors[item];
  if (item == kMatItem) color.foreground = 0;
  for (;;) {
    BiosKey key = ReadKey(pc);
    ApplyArrow(color, item, key);
    PaintItem(pc, state, item);
    if (key.character == 27 || key.character == 13) break;
  }
  const ItemFields& fields = kItemFields[item];
  if (fields.foreground != 0) state.record.Field(fields.foreground) = ColorText(color.foreground);
  state.record.Field(fields.background) = ColorText(color.background);
}

void RunColorsMenu(Pc& pc, EditorState& state) {
  state.fastVideo = true;
  MenuHooks hooks;
  hooks.enter = [](Pc& p, EditorState& s, int row, const OpenWindow& window) {
    CloseFramedWindow(p, window);  // the whole test pattern shows while choosing
    ChooseColor(p, s, static_cast<ColorItemId>(row - kMenuTopRow));
    return MenuStep::kWindowClosed;
  };
  RunMenu(pc, state, kColorsMenu, hooks);
}
