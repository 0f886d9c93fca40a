#include "generator/html_page.h"

#include <array>
#include <string_view>

#include "pc/cp437.h"

namespace {

// The VGA palette in PC colour order.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000A8", "#00A800", "#00A8A8", "#A80000", "#A800A8", "#A85400", "#A8A8A8",
    "#545454", "#5454FC", "#54FC54", "#54FCFC", "#FC5454", "#FC54FC", "#FCFC54", "#FFFFFF",
};

// Every rule is under the <pre>'s class or its wrapper's, and every class
// and the animation carry the o- prefix, so that a board's template and this
// style leave each other alone; the box's own size, overflow and spacing are
// set in full, over a template's rules for every <pre>. The spans are inline
// blocks exactly one row tall, so that backgrounds meet row to row as
// ansilove's 8x16 cells do; an inline span's background would be as tall as
// the font (about 1.16em) and overlap the next row's. Glyphs are not
// clipped: accents over capitals and descenders reach past the row, and
// clipping would cut them off. A blinking character is hidden for half of
// the PC's blink period (32 frames at 70 Hz).
//
// The box never scrolls: it is as wide as its rows, and its padding below
// holds the last row's text, whose box reaches past the row by half of what
// the font's height is over 1em. It is drawn at 16px where 80 columns fit
// the wrapper, else at the largest whole pixel size that fits (80 columns
// of a monospace font are at most 48.4em: DejaVu Sans Mono's are 48.17em,
// Consolas' 44em), as whole pixels keep rows meeting without a seam. It
// stops at 13px, its size in a 700-pixel window with a scroll bar; in a
// narrower wrapper it reaches past it, and the page around it scrolls. A
// browser without container units or round() keeps the 16px before them.
std::string Style() {
  std::string css =
      ".o-fit{container-type:inline-size}\n"
      ".o-screen{display:block;box-sizing:content-box;width:max-content;max-width:none;"
      "overflow:visible;margin:0;padding:0 0 .25em;border:0;border-radius:0;"
      "background:#000000;color:#A8A8A8;"
      "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",Menlo,Consolas,"
      "\"Lucida Console\",monospace;font-size:16px;"
      "font-size:clamp(13px,round(down,100cqw / 48.4,1px),16px);"
      "font-weight:normal;font-style:normal;"
      "line-height:1;letter-spacing:0;word-spacing:0;white-space:pre;tab-size:8;"
      "font-kerning:none;font-variant-ligatures:none;-webkit-text-size-adjust:none;"
      "text-size-adjust:none}\n"
      ".o-screen span{display:inline-block;vertical-align:top;height:1em}\n";
  for (size_t k = 0; k < kPalette.size(); ++k) {
    const std::string number = std::to_string(k);
    css += ".o-screen .o-f" + number + "{color:" + std::string(kPalette[k]) + "}";
    css += ".o-screen .o-b" + number + "{background-color:" + std::string(kPalette[k]) + "}\n";
  }
  css +=
      "@keyframes o-blink{50%{color:transparent}}\n"
      ".o-screen .o-k{animation:o-blink .457s step-end infinite}\n"
      "@media (prefers-reduced-motion:reduce){.o-screen .o-k{animation:none}}\n"
      ".o-time{margin:8px 0;font:14px sans-serif;color:#A8A8A8}\n";
  return css;
}

void AppendEscaped(std::string_view text, std::string* out) {
  for (char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += "&quot;";
        break;
      default:
        *out += c;
    }
  }
}

// The title as a comment's text: escaped, and with no run of dashes that
// could end the comment early or leave it ill-formed.
std::string CommentText(std::string_view title) {
  std::string escaped;
  AppendEscaped(title, &escaped);
  std::string out;
  for (char c : escaped) {
    if (c == '-' && (out.empty() || out.back() == '-')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

bool SameColors(const ScreenCell& a, const ScreenCell& b) {
  return a.fg == b.fg && a.bg == b.bg && a.blink == b.blink;
}

void AppendSpanStart(const ScreenCell& cell, std::string* out) {
  *out += "<span class=\"o-f";
  *out += std::to_string(cell.fg);
  *out += " o-b";
  *out += std::to_string(cell.bg);
  if (cell.blink) *out += " o-k";
  *out += "\">";
}

void AppendTime(const HtmlPageInfo& info, std::string* out) {
  *out += "<time datetime=\"";
  AppendEscaped(info.datetime, out);
  *out += "\">";
  AppendEscaped(info.shownTime, out);
  *out += "</time>";
}

}  // namespace

std::string HtmlStart(const HtmlPageInfo& info) {
  std::string out;
  if (info.fragment) {
    out += "<!--" + CommentText(info.title) + "-->\n";
  } else {
    out += "<!DOCTYPE html>\n<html lang=\"";
    AppendEscaped(info.lang, &out);
    out +=
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    AppendEscaped(info.title, &out);
    out += "</title>\n";
  }
  out += "<style>\n";
  if (!info.fragment) out += "body{margin:0;padding:8px;background:#000000;color:#A8A8A8}\n";
  out += Style();
  out += "</style>\n";
  if (!info.fragment) out += "</head>\n<body>\n";
  // A parser drops the line end right after <pre>, so the first row starts
  // on the next line.
  out += "<div class=\"o-fit\"><pre class=\"o-screen\">\n";
  return out;
}

void AppendHtmlRows(const std::vector<ScreenRow>& rows, std::string* out) {
  for (const ScreenRow& row : rows) {
    for (size_t at = 0; at < row.size();) {
      const ScreenCell& first = row[at];
      AppendSpanStart(first, out);
      for (; at < row.size() && SameColors(row[at], first); ++at) {
        const char32_t glyph = Cp437Glyph(row[at].ch);
        if (glyph < 0x80) {
          AppendEscaped(std::string(1, static_cast<char>(glyph)), out);
        } else {
          AppendUtf8(*out, glyph);
        }
      }
      *out += "</span>";
    }
    *out += '\n';
  }
}

std::string HtmlEnd(const HtmlPageInfo& info) {
  std::string out = "</pre></div>\n";
  const bool timed = !info.datetime.empty() || !info.shownTime.empty();
  if (info.fragment) {
    if (timed) {
      out += "<p class=\"o-time\">";
      AppendTime(info, &out);
      out += "</p>\n";
    }
    return out;
  }
  if (timed) {
    out += "<footer class=\"o-time\">";
    AppendTime(info, &out);
    out += "</footer>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}
