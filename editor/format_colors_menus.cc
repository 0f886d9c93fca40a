/*
 * Drives the Format and Colors menus through RunMenu, with hooks for what differs between them.
 * The Format hooks turn a menu row into the layout number in the settings record, and that number
 * back into a marked row on opening. The Colors hook closes the menu's window and hands over to
 * ChooseColor, which changes a pair in state.ui.colors, repaints after each key, and copies the
 * pair into the record once the loop ends.
 */
#include "editor/format_colors_menus.h"

#include <iterator>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "editor/bulletin_picture.h"
#include "editor/menu.h"
#include "editor/palette.h"
#include "pc/bios.h"

namespace {

// The layouts in the order of LayoutMode's values, from its minimum.
constexpr const char* kLayoutNames[] = {"Standard Format ", "Checkered Format",
                                        "Teletype Format",  "Alternating",
                                        "True Random",      "Controlled Random"};
constexpr ConfigFieldInfo kLayoutField = FieldInfo(kLayoutMode);
constexpr int kLayouts = static_cast<int>(std::size(kLayoutNames));
static_assert(kLayouts == kLayoutField.maximum - kLayoutField.minimum + 1, "one entry per layout");
constexpr int kLastLayoutRow = kMenuTopRow + kLayouts - 1;

// The marker flag is false although this menu shows a mark: its labels carry no two-character
// prefix, and the hooks write the marker column themselves.
const MenuSpec kFormatMenu = {
    " Format Options ", std::vector<std::string>(std::begin(kLayoutNames), std::end(kLayoutNames)),
    false};

// The label order must match ColorItemId, since RunColorsMenu casts the row offset straight to an
// item.
const MenuSpec kColorsMenu = {
    " Color Options ",
    {"Text, Odd Rows", "Text, Even Rows", "Title And Date", "Border", "Mat Color"},
    false};

void WriteFormatMarker(Pc& pc, int row) {
  PrintAt(pc, "\xFE", row, kMarkerColumn, palette::kMenuMarker);
}

// The row of the current layout, when the menu has been left before.
int FormatMenuOpened(Pc& pc, EditorState& state) {
  // Read as orvo reads it, so that the mark is the layout orvo draws.
  if (state.ui.formatMenuVisited == 0 ||
      !HasConfigNumber(state.settings.record.Field(kLayoutMode))) {
    return kMenuTopRow;
  }
  const int row =
      kMenuTopRow + ConfigNumber(state.settings.record, kLayoutMode) - kLayoutField.minimum;
  // The stored number may lie outside the layouts, so the row is checked before anything is drawn
  // there; the six layouts fill rows 7 to 12.
  if (row < kMenuTopRow || row > kLastLayoutRow) return kMenuTopRow;
  WriteFormatMarker(pc, row);
  return row;
}

MenuStep FormatMenuEnter(Pc& pc, EditorState& state, int row, const OpenWindow&) {
  // Every marker cell is blanked first, so the old mark goes without its row having to be known.
  for (int r = kMenuTopRow; r <= kLastLayoutRow; ++r) {
    PrintAt(pc, " ", r, kMarkerColumn, palette::kMenuMarker);
  }
  WriteFormatMarker(pc, row);
  // The inverse of the sum in FormatMenuOpened: row 9 stores the minimum plus 2.
  state.settings.record.Field(kLayoutMode) =
      std::to_string(row - kMenuTopRow + kLayoutField.minimum);
  return MenuStep::kStay;
}

// `value` brought into the range of settings line `line`, counting round.
int Wrapped(int value, int line) {
  const ConfigFieldInfo& info = FieldInfo(line);
  const int count = info.maximum - info.minimum + 1;
  // In C++ % keeps the sign of the dividend, hence the added count: in a range of 0 to 7, -1 gives
  // -1 + 8 = 7, and 8 gives 0.
  return info.minimum + ((value - info.minimum) % count + count) % count;
}

void PaintItem(Pc& pc, const EditorState& state, ColorItemId item) {
  const WorkingColor& color = state.ui.colors[item];
  const uint8_t attribute = MakeAttribute(color.foreground, color.background);
  for (const Rect& r : ColorItemRegions(item)) {
    PaintRect(pc, r, attribute, state.ui.retrace);
  }
}

// A chosen colour is held as the save writes it: the plain number.
std::string ColorText(int value) { return std::to_string(value); }

void ApplyArrow(WorkingColor& color, ColorItemId item, const BiosKey& key) {
  if (key.character != 0) return;
  const ColorItemLines& lines = kColorItemLines[item];
  // The mat has only a background to choose, so all four arrows step it.
  if (item == kMatItem) {
    if (key.scan == scan::kUp || key.scan == scan::kLeft) --color.background;
    if (key.scan == scan::kDown || key.scan == scan::kRight) ++color.background;
  } else {
    if (key.scan == scan::kUp) --color.foreground;
    if (key.scan == scan::kDown) ++color.foreground;
    if (key.scan == scan::kLeft) --color.background;
    if (key.scan == scan::kRight) ++color.background;
  }
  if (lines.foreground != 0) color.foreground = Wrapped(color.foreground, lines.foreground);
  color.background = Wrapped(color.background, lines.background);
}

}  // namespace

void PaintColorItems(Pc& pc, const EditorState& state) {
  for (int item = 0; item < kColorItems; ++item)
    PaintItem(pc, state, static_cast<ColorItemId>(item));
}

void RunFormatMenu(Pc& pc, EditorState& state) {
  state.ui.retrace = Retrace::kSkip;
  MenuHooks hooks;
  hooks.opened = FormatMenuOpened;
  hooks.enter = FormatMenuEnter;
  // Rows start at 7, so a stored row also tells FormatMenuOpened that the menu has been left
  // before; the mark itself comes from the record.
  hooks.left = [](EditorState& s, int row) { s.ui.formatMenuVisited = row; };
  RunMenu(pc, state, kFormatMenu, hooks);
}

void ChooseColor(Pc& pc, EditorState& state, ColorItemId item) {
  WorkingColor& color = state.ui.colors[item];
  if (item == kMatItem) color.foreground = 0;
  for (;;) {
    BiosKey key = ReadKey(pc);
    ApplyArrow(color, item, key);
    PaintItem(pc, state, item);
    // Esc ends the choice just as Enter does: the colours reached are kept either way.
    if (key.character == 27 || key.character == 13) break;
  }
  const ColorItemLines& lines = kColorItemLines[item];
  if (lines.foreground != 0)
    state.settings.record.Field(lines.foreground) = ColorText(color.foreground);
  state.settings.record.Field(lines.background) = ColorText(color.background);
}

void RunColorsMenu(Pc& pc, EditorState& state) {
  state.ui.retrace = Retrace::kSkip;
  MenuHooks hooks;
  hooks.enter = [](Pc& p, EditorState& s, int row, const OpenWindow& window) {
    CloseFramedWindow(p, window);  // the whole test pattern shows while choosing
    ChooseColor(p, s, static_cast<ColorItemId>(row - kMenuTopRow));
    // Tells RunMenu that the window is already gone, so it neither repaints nor closes it; the
    // menu ends after one choice.
    return MenuStep::kWindowClosed;
  };
  RunMenu(pc, state, kColorsMenu, hooks);
}
