// The web page of the news: the colour file's picture as coloured text in
// a <pre>, in the VGA palette, with nothing loaded from anywhere else.
#ifndef ORVO_GENERATOR_HTML_PAGE_H_
#define ORVO_GENERATOR_HTML_PAGE_H_

#include <string>
#include <vector>

#include "generator/ansi_screen.h"

struct HtmlPageInfo {
  std::string title;
  std::string datetime;   // for the <time> element, e.g. 2026-12-25T01:30:00+0100
  std::string shownTime;  // as shown, e.g. "25 December 2026, 01:30"
  std::string lang = "en";
  // Only the comment, style and <pre> (in its <div>), for a board's page
  // template to put inside its own page (Synchronet's webv4 shows the first
  // comment as the page's name in its menu).
  bool fragment = false;
};

// Everything before the first row: the page's head, or the fragment's
// comment and style, and the opening <div> and <pre>.
std::string HtmlStart(const HtmlPageInfo& info);

// Each row as a line of the <pre>: one <span> per run of cells of the same
// colours, the characters as Unicode; every row keeps its 80 cells.
void AppendHtmlRows(const std::vector<ScreenRow>& rows, std::string* out);

// The closing </pre> and </div>, and the time the news was made.
std::string HtmlEnd(const HtmlPageInfo& info);

#endif  // ORVO_GENERATOR_HTML_PAGE_H_
