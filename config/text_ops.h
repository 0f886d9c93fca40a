// Cleaning up text fields: the settings writer and the settings reader use these.
#ifndef ORVO_CONFIG_TEXT_OPS_H_
#define ORVO_CONFIG_TEXT_OPS_H_

#include <string>
#include <string_view>

// Removes every occurrence of every character of `set` from `text`, in place;
// returns the new length.
size_t RemoveChars(std::string& text, std::string_view set);

// Removes the blanks and tabs at the end of `text`, in place.
void TrimTrailingWhitespace(std::string& text);

#endif  // ORVO_CONFIG_TEXT_OPS_H_
