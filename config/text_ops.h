// Cleaning up text fields: the settings writer and the settings reader use these.
#ifndef ORVO_CONFIG_TEXT_OPS_H_
#define ORVO_CONFIG_TEXT_OPS_H_

#include <string>
#include <string_view>

// Removes every occurrence of every character of `set` from `text`, in place;
// returns the new length.
size_t RemoveChars(std::string& text, std::string_view set);

// Mode bit 1 removes leading blanks, bit 2 trailing blanks; returns the new length.
size_t TrimBlank(std::string& text, int mode);

// Removes the blanks and tabs at the end of `text`, in place.
void TrimTrailingWhitespace(std::string& text);

// Collapses each run of the first character of `character` in `text` to one
// occurrence, in place, and returns the new length; the text keeps its old
// length (the caller cuts it). Texts shorter than two characters and an empty
// `character` are left alone.
size_t CollapseRuns(std::string& text, std::string_view character);

#endif  // ORVO_CONFIG_TEXT_OPS_H_
