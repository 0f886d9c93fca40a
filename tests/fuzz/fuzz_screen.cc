// Arbitrary bytes as a colour file (a masthead or a page code is one) read
// by the screen model and drawn by both renderers, the web page and the
// picture, and aborts when one grows past what the bytes can make or when
// they disagree on the picture's rows.
//
// The first byte holds the options: bit 0 iCE colours, bit 1 a picture at
// scale 2, bits 2-7 the size of the pieces the bytes are fed in, less one.
// The rest is the file.
//
// The fuzzer runs with -malloc_limit_mb=64 and -rss_limit_mb=1024 unless the
// command line says otherwise: a page or picture that grows with a cursor
// move instead of with the bytes is found as an allocation or a memory
// footprint no input of this size needs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generator/ansi_screen.h"
#include "generator/encoders.h"
#include "generator/web_files.h"

namespace {

constexpr size_t kCellHeight = 16;
constexpr size_t kMostPngHeight = 1000000;  // libpng's limit

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

struct Options {
  bool ice = false;
  size_t scale = 1;
  size_t piece = 1;
};

// The rows of `bytes` fed `piece` bytes at a time, the settled rows taken
// as they come, and those fed at once: they must be the same.
std::vector<ScreenRow> ReadRows(std::string_view bytes, const Options& options) {
  AnsiScreen screen(options.ice);
  std::vector<ScreenRow> rows;
  for (size_t at = 0; at < bytes.size(); at += options.piece) {
    screen.Feed(bytes.substr(at, options.piece));
    std::vector<ScreenRow> settled = screen.TakeSettledRows();
    if (screen.TakeClear()) rows.clear();
    for (ScreenRow& row : settled) rows.push_back(std::move(row));
  }
  for (ScreenRow& row : screen.Finish()) rows.push_back(std::move(row));
  AnsiScreen whole(options.ice);
  whole.Feed(bytes);
  Check(whole.Finish() == rows, "the rows depend on how the bytes were fed");
  return rows;
}

std::string Made(OutputFormat format, std::string_view bytes, const Options& options) {
  WebOptions web;
  web.pngScale = static_cast<int>(options.scale);
  const std::shared_ptr<StreamFilter> filter = MakeWebFilter(format, web);
  for (size_t at = 0; at < bytes.size(); at += options.piece) {
    filter->Feed(bytes.substr(at, options.piece));
  }
  std::string contents, error;
  return filter->Finish(&contents, &error) ? contents : std::string();
}

// The rows of a page: the lines of its <pre>.
size_t PageRows(const std::string& page) {
  const size_t start = page.find("<pre class=\"o-screen\">\n");
  const size_t end = page.find("</pre>");
  Check(start != std::string::npos && end != std::string::npos && start < end, "no <pre>");
  return static_cast<size_t>(std::count(page.begin() + static_cast<std::ptrdiff_t>(start),
                                        page.begin() + static_cast<std::ptrdiff_t>(end), '\n')) -
         1;
}

size_t PngHeight(const std::string& png) {
  Check(png.size() >= 24 && png.compare(1, 3, "PNG") == 0, "not a PNG");
  size_t value = 0;
  for (size_t k = 20; k < 24; ++k) value = value << 8 | static_cast<unsigned char>(png[k]);
  return value;
}

}  // namespace

// The memory limits go before the command line's own flags, which win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char mallocLimit[] = "-malloc_limit_mb=64";
  static char rssLimit[] = "-rss_limit_mb=1024";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), {mallocLimit, rssLimit});
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Options options;
  options.ice = (data[0] & 1) != 0;
  options.scale = (data[0] & 2) != 0 ? 2 : 1;
  options.piece = (data[0] >> 2) + 1u;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  // Every row the text goes down by itself takes a byte of its own, and a
  // move goes one screen below those at most.
  const std::vector<ScreenRow> rows = ReadRows(bytes, options);
  Check(!rows.empty() && rows.size() <= bytes.size() + AnsiScreen::kScreenRows,
        "more rows than the bytes make");
  for (const ScreenRow& row : rows) Check(row.size() == kScreenColumns, "a row not 80 cells wide");
  Check(ReadRows(RowsAsAnsi(rows, options.ice), options) == rows,
        "the rows written back read differently");

  const std::string page = Made(OutputFormat::kHtml, bytes, options);
  Check(PageRows(page) == rows.size(), "the page has other rows than the screen");

  // The picture is drawn up to the end-of-file mark; an empty file draws none.
  const std::string_view content = bytes.substr(0, bytes.find('\x1a'));
  const std::string png = Made(OutputFormat::kPng, bytes, options);
  if (content.empty()) {
    Check(png.empty(), "a picture of nothing");
    return 0;
  }
  const size_t drawn = ReadRows(content, options).size();
  if (drawn * kCellHeight * options.scale > kMostPngHeight) {
    Check(png.empty(), "a picture taller than a PNG holds");
    return 0;
  }
  Check(PngHeight(png) == drawn * kCellHeight * options.scale,
        "the picture has other rows than the screen");
  return 0;
}
