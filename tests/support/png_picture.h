// A PNG file's pixels, for the tests that look at pictures other programs
// draw.
#ifndef ORVO_TESTS_SUPPORT_PNG_PICTURE_H_
#define ORVO_TESTS_SUPPORT_PNG_PICTURE_H_

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// The largest difference of the three channels.
int Distance(Rgb a, Rgb b);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  Rgb At(int x, int y) const;
};

// Reads `path` into `picture`; false, and why in `problem`, when it cannot.
bool ReadPng(const std::string& path, Picture* picture, std::string* problem);

#endif  // ORVO_TESTS_SUPPORT_PNG_PICTURE_H_
