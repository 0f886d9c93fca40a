// Turning the bytes of a settings file back into settings.
//
// Lines end at LF, a CR right before it going with it (CR LF, LF, or both
// mixed); a last line without a line end counts when it is not empty; a lone
// CR inside a line is dropped; bytes after the 29th line are ignored. The
// name and path lines lose their trailing blanks and tabs, and a path
// without a final separator is read as if it had one. A file with fewer
// than 29 lines is damaged, and so is a number line that holds no number or one outside the
// range its line allows (a count that reads as 0 would delete every item).
#ifndef ORVO_CONFIG_CONFIG_READER_H_
#define ORVO_CONFIG_CONFIG_READER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_record.h"

// A settings file is a few hundred bytes; one bigger than this is damaged.
inline constexpr uint32_t kConfigSizeLimit = 32766;

// Splits `bytes` into the record; returns the number of lines taken (at
// most 29). Lines not found are empty.
int SplitConfigLines(std::string_view bytes, ConfigRecord* record);

// What the reader makes of line `line` holding `field`: a name or path line
// without its trailing blanks and tabs, a path given its final separator.
void TidyConfigLine(int line, std::string& field);

// The decimal number at the start of `text` (leading blanks skipped, an
// optional sign and fraction), rounded to the nearest integer with halves to
// the even neighbour; 0 when the text does not begin with a number. Empty
// when the value does not fit 16 bits.
std::optional<int16_t> ParseConfigNumber(std::string_view text);

// True when `text` begins (after blanks) with what ParseConfigNumber reads as
// a number: a digit, after an optional sign and decimal point.
bool HasConfigNumber(std::string_view text);

// False for a number line that holds no number or one out of its range (a
// line that holds no number would read as 0); true for every other line.
bool ConfigLineInRange(const ConfigRecord& record, int line);

// The first line ConfigLineInRange refuses, or 0 when there is none.
int FirstLineOutOfRange(const ConfigRecord& record);

// A number line's value; 0 when out of range (check FirstLineOutOfRange first).
int16_t ConfigNumber(const ConfigRecord& record, int line);

#endif  // ORVO_CONFIG_CONFIG_READER_H_
