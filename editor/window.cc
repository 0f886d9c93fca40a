#include "editor/window.h"

#include <algorithm>

namespace {

struct FrameChars {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// By FrameStyle.
constexpr FrameChars kStyles[5] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xBD'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xBE'},
};

void DrawShadow(Pc& pc, const WindowRequest& w, Rect r) {
  if (w.shadow == Shadow::kBlack || w.shadow == Shadow::kDarkGrey) {
    uint8_t attribute = w.shadow == Shadow::kBlack ? 0 : 8;
    PaintRect(pc, {r.top, r.left - 3, r.bottom + 1, r.left - 2}, attribute, w.retrace);
    PaintRect(pc, {r.bottom + 2, r.left - 3, r.bottom + 2, r.right - 1}, attribute, w.retrace);
  } else if (w.shadow == Shadow::kShade) {
    const uint8_t attribute = w.shadeAttribute;
    for (int row = r.top; row <= r.bottom + 1; ++row) {
      PrintAt(pc, "\xB0\xB0", row, r.left - 3, attribute, w.retrace);
    }
    PrintAt(pc, std::string(std::max(0, r.right - r.left + 3), '\xB0'), r.bottom + 2, r.left - 3,
            attribute, w.retrace);
  }
}

void DrawFrame(Pc& pc, const WindowRequest& w, Rect r) {
  const FrameChars& f = kStyles[static_cast<int>(w.style)];
  const uint8_t attribute = MakeAttribute(w.foreground, w.background);
  const size_t width = static_cast<size_t>(std::max(0, r.right - r.left + 1));
  std::string top = f.topLeft + std::string(width, f.horizontal) + f.topRight;
  const std::string middle = f.vertical + std::string(width, ' ') + f.vertical;
  const std::string bottom = f.bottomLeft + std::string(width, f.horizontal) + f.bottomRight;
  const bool titled = !w.title.empty() && w.title.size() + 5 <= width + 2;
  if (titled) top.replace(1, w.title.size() + 2, "[" + w.title + "]");
  PrintAt(pc, top, r.top - 1, r.left - 1, attribute, w.retrace);
  if (titled && w.titleColor != kTitleInFrameColor) {
    PrintAt(pc, w.title, r.top - 1, r.left + 1, MakeAttribute(w.titleColor, w.background),
            w.retrace);
  }
  for (int row = r.top; row <= r.bottom; ++row) {
    PrintAt(pc, middle, row, r.left - 1, attribute, w.retrace);
  }
  PrintAt(pc, bottom, r.bottom + 1, r.left - 1, attribute, w.retrace);
  DrawShadow(pc, w, r);
}

void Grow(Pc& pc, const WindowRequest& w) {
  const int halfWidth = (w.right - w.left + 1) / 2, halfHeight = (w.bottom - w.top + 1) / 2;
  Rect r{w.top + halfHeight, w.left + halfWidth, w.bottom - halfHeight, w.right - halfWidth};
  do {
    if (r.left > w.left) r.left = std::max(r.left - 3, w.left);
    if (r.right < w.right) r.right = std::min(r.right + 3, w.right);
    if (r.top > w.top) --r.top;
    if (r.bottom < w.bottom) ++r.bottom;
    DrawFrame(pc, w, r);
    ShowAnimationFrame(pc);
  } while (r.top != w.top || r.left != w.left || r.bottom != w.bottom || r.right != w.right);
}

}  // namespace

void DrawWindow(Pc& pc, WindowRequest& request) {
  pc.cursor.visible = false;
  if (request.grow) {
    Grow(pc, request);
  } else {
    DrawFrame(pc, request, {request.top, request.left, request.bottom, request.right});
  }
  request.grow = false;
  request.shadow = Shadow::kNone;
  request.title.clear();
}

OpenWindow OpenFramedWindow(Pc& pc, WindowRequest& request) {
  OpenWindow window{{request.top - 1, request.left - 3, request.bottom + 2, request.right + 1},
                    request.retrace,
                    {}};
  window.saved.reserve(static_cast<size_t>(std::max(0, RectCellCount(window.area))));
  SaveRect(pc, window.saved, window.area, window.retrace);
  DrawWindow(pc, request);
  return window;
}

void CloseFramedWindow(Pc& pc, const OpenWindow& window) {
  RestoreRect(pc, window.saved, window.area, window.retrace);
}
