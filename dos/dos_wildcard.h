// DOS wildcard patterns, as the news items' pattern uses them: the name and
// the extension (after the last dot) are matched apart, "*" matches the rest
// of its part, "?" one character or none at the end of the part, letters
// without regard to case; "*." matches names without an extension.
#ifndef ORVO_DOS_DOS_WILDCARD_H_
#define ORVO_DOS_DOS_WILDCARD_H_

#include <string_view>

// True when `name` matches the DOS wildcard pattern `pattern` (no directory).
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

#endif  // ORVO_DOS_DOS_WILDCARD_H_
