// The SAUCE record at the end of a colour bulletin: what viewers and some
// boards read for the picture's title, date, width and iCE colours.
#ifndef ORVO_GENERATOR_SAUCE_H_
#define ORVO_GENERATOR_SAUCE_H_

#include <cstdint>
#include <string>

struct SauceFields {
  std::string title;      // code page 437, cut to 35 and padded with blanks
  std::string date;       // CCYYMMDD
  uint32_t fileSize = 0;  // the content's size, without the end-of-file mark
  uint16_t lines = 0;     // TInfo2
  bool iceColors = false;
};

// The end-of-file mark (byte 26) and the 128-byte SAUCE00 record that follow
// the content: an 80-column ANSi character file in the IBM VGA font, no
// comments, author and group left blank.
std::string SauceTrailer(const SauceFields& fields);

#endif  // ORVO_GENERATOR_SAUCE_H_
