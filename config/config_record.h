// The settings as both programs hold them: 29 byte strings, lines 1 to 29.
#ifndef ORVO_CONFIG_CONFIG_RECORD_H_
#define ORVO_CONFIG_CONFIG_RECORD_H_

#include <array>
#include <string>

#include "config/config_fields.h"

struct ConfigRecord {
  std::array<std::string, kConfigLineCount> fields;

  std::string& Field(int line) { return fields[line - 1]; }
  const std::string& Field(int line) const { return fields[line - 1]; }
};

#endif  // ORVO_CONFIG_CONFIG_RECORD_H_
