// The DOS directory search: FindFirst collects the matching entries of one
// directory, sorted by name so that runs are repeatable, and FindNext hands
// them out one by one. One search at a time, kept in the `Dos`.
//
// Attribute mask 0 finds regular files only; names beginning with "." count
// as hidden and are never found, nor are names holding a backslash. Patterns use the DOS wildcards:
// the name and the extension (after the last dot) are matched apart, "*" matches the rest of its
// part, "?" one character or none at the end of the part, letters without regard to case; "*."
// matches names without an extension.
#ifndef ORVO_DOS_DOS_FIND_H_
#define ORVO_DOS_DOS_FIND_H_

#include <cstdint>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_stamp.h"

// True when `name` matches the DOS wildcard pattern `pattern` (no directory).
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

// 0 when an entry was found; 18 when nothing matches, 3 for a bad directory,
// -1 for an empty pattern.
DosStatus DosFindFirst(Dos& dos, std::string_view pattern, int attributeMask);
// 0 when a further entry was found, 18 when there are no more.
DosStatus DosFindNext(Dos& dos);

const std::string& FoundName(const Dos& dos);
DosDate FoundDate(const Dos& dos);
DosTime FoundTime(const Dos& dos);
uint32_t FoundSize(const Dos& dos);

#endif  // ORVO_DOS_DOS_FIND_H_
