// The colour file drawn as a PNG, decoded again with libpng and checked by
// its size and the colours of a few cells.
#include "generator/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "tests/support/address_space.h"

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

// The middle pixel of cell (column, row), both from 0, at `scale`.
uint32_t Cell(const Picture& picture, int column, int row, int scale) {
  return picture.At((column * 8 + 4) * scale, (row * 16 + 8) * scale);
}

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

// The picture has the rows the screen model reads: a move ansilove would
// follow far down stops one screen below the text's rows, and the model's
// picture is drawn instead; line ends after the last character add none.
TEST(PngPictureTest, RowsAsTheScreenModelReadsThem) {
  struct Case {
    const char* what;
    std::string ansi;
    int scale;
    int rows;
    int blockRow;  // where the bright yellow block is, in column 0
  };
  const std::string top = "\x1b[44m \r\n";  // a blue cell on row 0
  const Case cases[] = {
      {"a move far down", top + "\x1b[3000B\x1b[1;33m\xDB", 2, 26, 25},
      {"a position far down", top + "\x1b[3000;1H\x1b[1;33m\xDB", 1, 26, 25},
      {"line ends after the last character", top + "\x1b[1;33m\xDB" + std::string(62501, '\n'), 1,
       2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string png, error;
    ASSERT_TRUE(DrawPng(c.ansi, {c.scale, false}, &png, &error)) << error;
    const Picture picture = Decode(png);
    ASSERT_EQ(picture.width, 80 * 8 * c.scale);
    ASSERT_EQ(picture.height, c.rows * 16 * c.scale);
    EXPECT_EQ(Cell(picture, 0, 0, c.scale), kBlue);
    EXPECT_EQ(Cell(picture, 1, 0, c.scale), kBlack);
    EXPECT_EQ(Cell(picture, 0, c.blockRow, c.scale), kBrightYellow);
  }
}

// While no move is stopped the file itself is drawn, with what only
// ansilove reads in it (PabloDraw's 24-bit colours).
TEST(PngPictureTest, AFileWithinItsRowsIsDrawnAsItIs) {
  std::string png, error;
  ASSERT_TRUE(DrawPng("\x1b[24B\x1b[1;255;0;0t\xDB", {1, false}, &png, &error)) << error;
  const Picture picture = Decode(png);
  ASSERT_EQ(picture.height, 25 * 16);
  EXPECT_EQ(Cell(picture, 0, 24, 1), 0xFF0000u);
}

// libgd's canvas not finding room is an allocation failure like any other:
// a picture of 30,000 rows at scale 2 (1.5 GB) drawn with 256 MB to spare.
TEST(PngPictureTest, ACanvasWithoutRoomThrowsBadAlloc) {
  if (!AddressSpaceCanBeLimited())
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
  const std::string tall = std::string(30000, '\n') + "X";
  std::string png, error;
  ASSERT_TRUE(DrawPng("warm", {1, false}, &png, &error)) << error;  // the library loaded first
  const int status = RunWithHeadroom(size_t{256} << 20, [&] {
    try {
      DrawPng(tall, {2, false}, &png, &error);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
