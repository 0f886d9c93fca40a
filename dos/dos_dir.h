// Drive and directory queries: the current drive, each drive's current
// directory, and tests whether a file or directory exists.
#ifndef ORVO_DOS_DOS_DIR_H_
#define ORVO_DOS_DOS_DIR_H_

#include <string>
#include <string_view>

#include "dos/dos.h"

// True when the file opens for reading (it is closed again at once).
bool DosFileExists(Dos& dos, std::string_view name);

// True when `path` can be made the current directory (never for a name the
// services would cut). The current drive and every drive's current
// directory are left as they were.
bool DosDirExists(Dos& dos, std::string_view path);

// The current drive as a capital letter ('A' for the first drive).
char DosGetDrive(const Dos& dos);

// Makes the drive named by the first character current; a letter without a
// drive, or an empty text, changes nothing.
void DosSetDrive(Dos& dos, std::string_view text);

// The current directory of the current drive, components joined by "\",
// without drive or leading backslash (empty for the root), whole up to
// kDosNameLimit bytes (DOS stopped at 63; a board's folders are longer).
std::string DosGetDir(const Dos& dos);

// Makes `path` the current directory of the drive it names (the current drive
// when it names none). Status 3 when it is not an existing directory.
DosStatus DosChangeDir(Dos& dos, std::string_view path);

#endif  // ORVO_DOS_DOS_DIR_H_
