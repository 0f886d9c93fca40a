// Reading a file's SAUCE record the way a viewer does, written apart from the
// generator's writer so that a test compares the two.
#ifndef ORVO_TESTS_SUPPORT_SAUCE_READER_H_
#define ORVO_TESTS_SUPPORT_SAUCE_READER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The record's fields as stored, text fields with their padding.
struct SauceRecord {
  std::string version;
  std::string title;
  std::string author;
  std::string group;
  std::string date;
  uint32_t fileSize = 0;
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tInfo1 = 0;
  uint16_t tInfo2 = 0;
  uint16_t tInfo3 = 0;
  uint16_t tInfo4 = 0;
  uint8_t comments = 0;
  uint8_t flags = 0;
  std::string tInfoS;  // all 22 bytes
};

// The record in the last 128 bytes of `file`. Nothing, with the reason in
// `problem`, when they do not start with "SAUCE", when the comment block it
// counts is missing, when the byte before the record (or its comment block)
// is not the end-of-file mark 26, or when FileSize differs from the number of
// bytes before that mark.
std::optional<SauceRecord> ReadSauce(std::string_view file, std::string* problem);

#endif  // ORVO_TESTS_SUPPORT_SAUCE_READER_H_
