// The web page and the picture of the bulletins: both are the colour file
// as a terminal shows it, the page as text in colour (html_page.h), the
// picture drawn by libansilove (png_picture.h).
#ifndef ORVO_GENERATOR_WEB_FILES_H_
#define ORVO_GENERATOR_WEB_FILES_H_

#include <memory>
#include <string>

#include "generator/encoders.h"
#include "generator/stream_filter.h"

// What the page and the picture take from the command line and the run.
struct WebOptions {
  std::string title = "News";
  std::string datetime;   // the run's time, e.g. 2026-12-25T01:30:00+0100
  std::string shownTime;  // the same for readers, e.g. 25 December 2026, 01:30
  int pngScale = 1;       // 2 for screens of double density
};

// The filter that makes a file of such a format.
std::shared_ptr<StreamFilter> MakeWebFilter(OutputFormat format, const WebOptions& options);

#endif  // ORVO_GENERATOR_WEB_FILES_H_
