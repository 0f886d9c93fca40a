#include "generator/web_files.h"

#include <utility>
#include <vector>

#include "generator/ansi_screen.h"
#include "generator/html_page.h"
#include "generator/png_picture.h"

namespace {

// The page grows as rows settle, so that it never holds the colour file's
// whole screen at once.
class HtmlFilter : public StreamFilter {
 public:
  HtmlFilter(const WebOptions& options, bool fragment) {
    info_.title = options.title;
    info_.datetime = options.datetime;
    info_.shownTime = options.shownTime;
    info_.fragment = fragment;
    page_ = HtmlStart(info_);
    rowsStart_ = page_.size();
  }
  void Feed(std::string_view bytes) override {
    screen_.Feed(bytes);
    Settle(screen_.TakeSettledRows());
  }
  bool Finish(std::string* contents, std::string*) override {
    Settle(screen_.Finish());
    page_ += HtmlEnd(info_);
    *contents = std::move(page_);
    return true;
  }

 private:
  // A clear screen (in a masthead) wipes the rows drawn before it, as the
  // terminal does.
  void Settle(const std::vector<ScreenRow>& rows) {
    if (screen_.TakeClear()) page_.resize(rowsStart_);
    AppendHtmlRows(rows, &page_);
  }

  HtmlPageInfo info_;
  AnsiScreen screen_;
  std::string page_;
  size_t rowsStart_ = 0;  // where the page's rows start
};

// The picture is drawn whole: the library takes the colour file at once.
class PngFilter : public StreamFilter {
 public:
  explicit PngFilter(int scale) { options_.scale = scale; }
  void Feed(std::string_view bytes) override { ansi_.append(bytes); }
  bool Finish(std::string* contents, std::string* error) override {
    return DrawPng(ansi_, options_, contents, error);
  }

 private:
  PngOptions options_;
  std::string ansi_;
};

}  // namespace

std::shared_ptr<StreamFilter> MakeWebFilter(OutputFormat format, const WebOptions& options) {
  switch (format) {
    case OutputFormat::kHtml:
      return std::make_shared<HtmlFilter>(options, false);
    case OutputFormat::kHtmlFragment:
      return std::make_shared<HtmlFilter>(options, true);
    case OutputFormat::kPng:
      return std::make_shared<PngFilter>(options.pngScale);
    default:
      return nullptr;
  }
}
