// The colour file drawn as a PNG, decoded again with libpng and checked by
// its size and the colours of a few cells.
#include "generator/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  // 0xRRGGBB of pixel (x, y).
  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

Picture Decode(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return picture;
  }
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "the PNG does not decode: " << image.message;
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// Three 79-column lines: a blue background across the line; a full block
// (0xDB) in bright yellow then bright text; a blinking red background and
// box characters.
const std::string kColorFile = "\x1b[44m" + std::string(79, ' ') + "\x1b[0m\r\n" +
                               "\x1b[1;33m\xDB\x1b[36mNEWS" + std::string(74, ' ') + "\x1b[0m\r\n" +
                               "\x1b[5;41m \x1b[0m\xC9\xCD\xBB" + std::string(75, ' ') + "\r\n";

// The colours libansilove draws with, in PC order.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kBrightRed = 0xFF5555;
constexpr uint32_t kBrightYellow = 0xFFFF55;
constexpr uint32_t kLightGrey = 0xAAAAAA;

TEST(PngPictureTest, CellsInTheirColoursAtEachScale) {
  struct Case {
    PngOptions options;
    uint32_t blinkingRed;  // the background of a blinking red cell
  };
  const Case cases[] = {
      {{1, false}, kRed},
      {{2, false}, kRed},
      {{1, true}, kBrightRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << c.options.scale << ", iCE colours " << c.options.iceColors);
    std::string png, error;
    ASSERT_TRUE(DrawPng(kColorFile, c.options, &png, &error)) << error;
    const Picture picture = Decode(png);
    const int s = c.options.scale;
    ASSERT_EQ(picture.width, 80 * 8 * s);
    ASSERT_EQ(picture.height, 3 * 16 * s);
    // The middle pixel of cell (column, row), both from 0.
    const auto cell = [&](int column, int row) {
      return picture.At((column * 8 + 4) * s, (row * 16 + 8) * s);
    };
    EXPECT_EQ(cell(0, 0), kBlue);
    EXPECT_EQ(cell(78, 0), kBlue);
    EXPECT_EQ(cell(79, 0), kBlack);  // the 80th column, past the lines' end
    EXPECT_EQ(cell(0, 1), kBrightYellow);
    EXPECT_EQ(cell(0, 2), c.blinkingRed);
    // The double line (0xCD) of the box is drawn in the default grey.
    bool grey = false;
    for (int y = 2 * 16 * s; y < 3 * 16 * s; ++y)
      grey = grey || picture.At(2 * 8 * s, y) == kLightGrey;
    EXPECT_TRUE(grey);
  }
}

TEST(PngPictureTest, RefusesWhatItCannotDraw) {
  struct Case {
    const char* what;
    std::string ansi;
    int scale;
  };
  const Case cases[] = {
      {"an empty file", "", 1},
      {"a scale of 3", kColorFile, 3},
      {"more lines than a PNG's height holds", std::string(62501, '\n') + "x", 1},
      {"more than half as many at scale 2", std::string(31251, '\n') + "x", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string png = "untouched", error;
    EXPECT_FALSE(DrawPng(c.ansi, {c.scale, false}, &png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(png, "untouched");
  }
}

}  // namespace
