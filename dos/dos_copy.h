// File copy that gives the copy the source's date and time stamp.
#ifndef ORVO_DOS_DOS_COPY_H_
#define ORVO_DOS_DOS_COPY_H_

#include <string_view>

#include "dos/dos.h"

// 0 on success; the DOS error when the source cannot be opened; -1 for every
// other failure (empty names, create, read or write failing). A failed copy
// leaves what was already written.
DosStatus DosCopyKeepDate(Dos& dos, std::string_view source, std::string_view destination);

#endif  // ORVO_DOS_DOS_COPY_H_
