#include "generator/png_picture.h"

#include <ansilove.h>
#include <dlfcn.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "generator/ansi_screen.h"

namespace {

// libansilove, loaded the first time a picture is drawn: linked in, it and
// the image libraries under it (58 in all) were loaded and initialised by
// every run, which cost an eighth of a run of a thousand bulletins.
struct Library {
  decltype(&ansilove_init) init = nullptr;
  decltype(&ansilove_ansi) ansi = nullptr;
  decltype(&ansilove_clean) clean = nullptr;
  decltype(&ansilove_error) error = nullptr;
  std::string problem;  // why it could not be loaded
};

constexpr char kLibraryName[] = "libansilove.so.1";
constexpr char kPackage[] = "libansilove1";  // Debian's package of the library

const Library& Ansilove() {
  static const Library library = [] {
    Library loaded;
    const std::string name = std::string(kLibraryName) + " (from the package " + kPackage + ")";
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      loaded.problem = "cannot load " + name + (why != nullptr ? std::string(": ") + why : "");
      return loaded;
    }
    loaded.init = reinterpret_cast<decltype(&ansilove_init)>(dlsym(handle, "ansilove_init"));
    loaded.ansi = reinterpret_cast<decltype(&ansilove_ansi)>(dlsym(handle, "ansilove_ansi"));
    loaded.clean = reinterpret_cast<decltype(&ansilove_clean)>(dlsym(handle, "ansilove_clean"));
    loaded.error = reinterpret_cast<decltype(&ansilove_error)>(dlsym(handle, "ansilove_error"));
    if (loaded.init == nullptr || loaded.ansi == nullptr || loaded.clean == nullptr ||
        loaded.error == nullptr) {
      loaded.problem = name + " lacks a function orvo calls";
    }
    return loaded;
  }();
  return library;
}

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
    Ansilove().init(&ctx_, options);
    unmapped_ = ctx_.buffer;
    // The library only reads the buffer; its field is not const.
    ctx_.buffer = reinterpret_cast<uint8_t*>(const_cast<char*>(input.data()));
    ctx_.length = input.size();
  }
  ~Context() {
    ctx_.buffer = unmapped_;
    Ansilove().clean(&ctx_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ansilove_ctx* Ctx() { return &ctx_; }

 private:
  ansilove_ctx ctx_{};
  uint8_t* unmapped_ = nullptr;
};

// The picture the colour file makes, read as ansilove reads it: how many
// rows it has, and whether a cursor move was stopped on the lowest row
// (where ansilove would go further).
struct PictureShape {
  size_t rows = 0;
  bool clamped = false;
};

// The shape of `content`'s picture; the picture itself, as a colour file
// without such moves, in `redrawn` when it is not null.
PictureShape ReadPicture(std::string_view content, bool iceColors, std::string* redrawn) {
  constexpr size_t kPiece = 65536;  // the rows settle as they go
  AnsiScreen screen(iceColors);
  PictureShape shape;
  const auto take = [&](const std::vector<ScreenRow>& rows) {
    if (screen.TakeClear()) {
      shape.rows = 0;
      if (redrawn != nullptr) redrawn->clear();
    }
    shape.rows += rows.size();
    if (redrawn != nullptr) *redrawn += RowsAsAnsi(rows, iceColors);
  };
  for (size_t at = 0; at < content.size(); at += kPiece) {
    screen.Feed(content.substr(at, kPiece));
    take(screen.TakeSettledRows());
  }
  take(screen.Finish());
  shape.clamped = screen.Clamped();
  return shape;
}

// The library's errors that mean memory ran out: its own allocations, and
// libgd's canvas (the size is checked before).
bool OutOfMemory(int error) { return error == ANSILOVE_MEMORY_ERROR || error == ANSILOVE_GD_ERROR; }

}  // namespace

std::string PngLibraryProblem() { return Ansilove().problem; }

bool DrawPng(std::string_view ansi, const PngOptions& options, std::string* png,
             std::string* error) {
  if (options.scale != 1 && options.scale != 2) {
    *error = "the picture's scale must be 1 or 2, not " + std::to_string(options.scale);
    return false;
  }
  const std::string_view content = ansi.substr(0, ansi.find(kEndOfFile));
  const PictureShape shape = ReadPicture(content, options.iceColors, nullptr);
  const size_t maxRows = kMaxPngHeight / (kCellHeight * options.scale);
  if (shape.rows > maxRows) {
    *error = "the colour file makes a picture of " + std::to_string(shape.rows) +
             " rows; a PNG at scale " + std::to_string(options.scale) + " holds " +
             std::to_string(maxRows);
    return false;
  }

  if (!Ansilove().problem.empty()) {
    *error = Ansilove().problem;
    return false;
  }
  // ansilove would follow the moves the screen stopped: it draws the
  // screen's own picture then.
  std::string redrawn;
  if (shape.clamped) ReadPicture(content, options.iceColors, &redrawn);
  ansilove_options settings{};
  // ansilove_init resets the settings first.
  Context context(shape.clamped ? std::string_view(redrawn) : content, &settings);
  settings.columns = kColumns;
  settings.bits = kCellWidth;
  settings.font = ANSILOVE_FONT_CP437;
  settings.icecolors = options.iceColors;
  settings.scale_factor = options.scale == 1 ? 0 : options.scale;  // 0: as drawn
  ansilove_ctx* ctx = context.Ctx();
  if (Ansilove().ansi(ctx, &settings) != 0) {
    if (OutOfMemory(ctx->error)) throw std::bad_alloc();
    const char* message = Ansilove().error(ctx);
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
