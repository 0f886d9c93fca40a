#include "tests/support/png_picture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgb Picture::At(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

bool ReadPng(const std::string& path, Picture* picture, std::string* problem) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    *problem = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  picture->rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr) == 0) {
    *problem = image.message;
    png_image_free(&image);
    return false;
  }
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  return true;
}
