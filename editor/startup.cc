#include "editor/startup.h"

#include <string>

#include "editor/bulletin_picture.h"
#include "editor/format_colors_menus.h"
#include "editor/menu_bar.h"
#include "editor/palette.h"
#include "pc/bios.h"
#include "pc/screen.h"

namespace {

constexpr int kBannerLeft = 4;
constexpr int kBannerRight = 76;

std::string MakeBannerMiddle() {
  // Notice fields: columns 27-47 and 51-74; the pair at 61-62 blinks.
  const std::string first = " Bulletin Setup Tool ";
  const std::string second = " Vendrel  \x03\x03   ORVO 2.0 ";
  return std::string(3, ' ') + "\xB3\xB3" + " ORVO-Config v1.0 " + "\xB3\xB3\xB3" + first +
         "\xB3\xB3\xB3" + second + "\xB3\xB3";
}

const std::string kBanner[3] = {
    std::string(3, ' ') + "\xDA" + std::string(71, '\xC2') + "\xBF",
    MakeBannerMiddle(),
    std::string(3, ' ') + "\xC0" + std::string(71, '\xC1') + "\xD9",
};

void WriteBanner(Pc& pc) {
  SetCursorPosition(pc, 1, 1);
  pc.cursor.visible = false;
  TeletypeClear(pc);
  TeletypeWrite(pc, "\r\n");
  for (const std::string& line : kBanner) TeletypeWrite(pc, line + "\r\n");
}

void TeletypeAt(Pc& pc, int row, int column, const char* text) {
  SetCursorPosition(pc, row, column);
  TeletypeWrite(pc, text);
}

// Names the colour adapter: a terminal of 16 colours or more is a VGA, one of
// 8 an EGA.
void DetectAdapter(Pc& pc) {
  if (QueryVga(pc)) {
    TeletypeAt(pc, 13, 26, "VGA graphics adapter detected.");
  } else if (QueryEga(pc).kind == 1) {
    TeletypeAt(pc, 13, 26, "EGA graphics adapter detected.");
  }
}

void PaintBanner(Pc& pc, const EditorState& state) {
  struct Paint {
    int row, left, right;
    uint8_t attribute;
  };
  const Paint paints[] = {
      {2, 4, 76, palette::kBar},          {4, 4, 76, palette::kBar},
      {3, 4, 5, palette::kBar},           {3, 24, 26, palette::kBar},
      {3, 48, 50, palette::kBar},         {3, 75, 76, palette::kBar},
      {3, 6, 23, palette::kBannerTitle},  {3, 27, 47, palette::kBannerTitle},
      {3, 51, 60, palette::kBannerTitle}, {3, 63, 74, palette::kBannerTitle},
      {3, 61, 62, palette::kBannerBlink},
  };
  for (const Paint& p : paints) {
    PaintRect(pc, {p.row, p.left, p.row, p.right}, p.attribute, state.ui.retrace);
  }
}

// The banner slides from rows 2-4 down to rows 23-25, wiping the rows above.
void DropBanner(Pc& pc, const EditorState& state) {
  SaveBuffer banner;
  SaveRect(pc, banner, {2, kBannerLeft, 4, kBannerRight}, state.ui.retrace);
  const std::string blanks(80, ' ');
  for (int top = 2; top <= 23; ++top) {
    RestoreRect(pc, banner, {top, kBannerLeft, top + 2, kBannerRight}, state.ui.retrace);
    PrintAt(pc, blanks, top - 1, 1, palette::kBlankRow);
  }
}

}  // namespace

const char* BannerLine(int index) { return kBanner[index].c_str(); }

void DrawPermanentScreen(Pc& pc) {
  DrawTestPattern(pc);
  DrawMenuBar(pc);
}

bool StartEditor(Pc& pc, EditorState& state) {
  WriteBanner(pc);
  if (!IsColorDisplay(pc)) {
    // Not shown: a terminal without colours may not place text either, and
    // the refusal is printed once full-screen mode has ended.
    TeletypeWrite(pc, "\r\nSorry, but ORVO-Config requires a color display.\r\n");
    return false;
  }
  DetectAdapter(pc);
  WaitSeconds(pc, 1);
  PaintBanner(pc, state);
  WaitSeconds(pc, 1);
  DropBanner(pc, state);
  DrawPermanentScreen(pc);
  // Settings opened from a file show their colours at once.
  if (state.ui.fromFile) PaintColorItems(pc, state);
  return true;
}
