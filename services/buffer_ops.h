// Memory-buffer and text operations used by the readers and the editor.
// Buffer positions count from 1.
#ifndef ORVO_SERVICES_BUFFER_OPS_H_
#define ORVO_SERVICES_BUFFER_OPS_H_

#include <string>
#include <string_view>
#include <vector>

// The position of the first occurrence of `pattern` starting at or after
// `start` and lying wholly inside the first `length` bytes of `buffer`; 0 when
// there is none, when `start` is 0 or beyond `length`, or when the pattern is
// empty. Mode 0 matches a-z to their capitals; any other mode is exact.
size_t BufferFind(std::string_view buffer, size_t start, size_t length, std::string_view pattern,
                  int mode);

// The `count` bytes from `start` on (as many as the buffer holds).
std::string BufferCopyOut(std::string_view buffer, size_t start, size_t count);

// Removes every occurrence of every character of `set` from `text`, in place;
// returns the new length.
size_t RemoveChars(std::string& text, std::string_view set);

// Mode bit 1 removes leading blanks, bit 2 trailing blanks; returns the new length.
size_t TrimBlank(std::string& text, int mode);

// Collapses each run of the first character of `character` in `text` to one
// occurrence, in place, and returns the new length; the text keeps its old
// length (the caller cuts it). Texts shorter than two characters and an empty
// `character` are left alone.
size_t CollapseRuns(std::string& text, std::string_view character);

// `text` in lines of at most `width` columns (at least 1), broken at blanks
// where a line would otherwise be cut inside a word; the blanks at a break
// are dropped.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

#endif  // ORVO_SERVICES_BUFFER_OPS_H_
