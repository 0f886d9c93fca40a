#include "generator/png_picture.h"

#include <ansilove.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kColumns = 80;
constexpr int kCellWidth = 8;  // 8-pixel cells: the VGA font without the ninth column
constexpr int kCellHeight = 16;
constexpr int kMaxPngHeight = 1000000;  // libpng refuses taller pictures
constexpr char kEndOfFile = 26;

// The library's context, cleaned on every way out. The input is lent to it
// rather than mapped, so before ansilove_clean the buffer goes back to the
// mark ansilove_init left for "nothing mapped": clean would otherwise unmap
// the caller's memory.
class Context {
 public:
  Context(std::string_view input, ansilove_options* options) {
    ansilove_init(&ctx_, options);
    unmapped_ = ctx_.buffer;
    // The library only reads the buffer; its field is not const.
    ctx_.buffer = reinterpret_cast<uint8_t*>(const_cast<char*>(input.data()));
    ctx_.length = input.size();
  }
  ~Context() {
    ctx_.buffer = unmapped_;
    ansilove_clean(&ctx_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ansilove_ctx* Ctx() { return &ctx_; }

 private:
  ansilove_ctx ctx_{};
  uint8_t* unmapped_ = nullptr;
};

}  // namespace

bool DrawPng(std::string_view ansi, const PngOptions& options, std::string* png,
             std::string* error) {
  if (options.scale != 1 && options.scale != 2) {
    *error = "the picture's scale must be 1 or 2, not " + std::to_string(options.scale);
    return false;
  }
  const std::string_view content = ansi.substr(0, ansi.find(kEndOfFile));
  const auto lines = std::count(content.begin(), content.end(), '\n');
  const int maxLines = kMaxPngHeight / (kCellHeight * options.scale);
  if (lines > maxLines) {
    *error = "the colour file has " + std::to_string(lines) + " lines; a PNG at scale " +
             std::to_string(options.scale) + " holds " + std::to_string(maxLines);
    return false;
  }

  ansilove_options settings{};
  Context context(content, &settings);  // ansilove_init resets the settings first
  settings.columns = kColumns;
  settings.bits = kCellWidth;
  settings.font = ANSILOVE_FONT_CP437;
  settings.icecolors = options.iceColors;
  settings.scale_factor = options.scale == 1 ? 0 : options.scale;  // 0: as drawn
  ansilove_ctx* ctx = context.Ctx();
  if (ansilove_ansi(ctx, &settings) != 0) {
    const char* message = ansilove_error(ctx);
    *error = std::string("libansilove: ") + (message ? message : "drawing failed");
    return false;
  }
  // libgd's PNG writer failing (a picture too tall) leaves no buffer, and the
  // library still reports success.
  if (ctx->png.buffer == nullptr || ctx->png.length <= 0) {
    *error = "libansilove: the PNG could not be written";
    return false;
  }
  png->assign(reinterpret_cast<const char*>(ctx->png.buffer), static_cast<size_t>(ctx->png.length));
  return true;
}
