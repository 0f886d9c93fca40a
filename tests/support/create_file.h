// Making a file to write through the DOS layer, for tests: the programs
// themselves only ever replace files whole (dos_replace.h).
#ifndef ORVO_TESTS_SUPPORT_CREATE_FILE_H_
#define ORVO_TESTS_SUPPORT_CREATE_FILE_H_

#include <string_view>

#include "dos/dos.h"

// Creates `name`, or truncates it, open for reading and writing, under the
// rules of DosCreatableName (its case, a read-only file refused); the status.
DosStatus CreateFile(Dos& dos, std::string_view name, DosHandle* handle);

#endif  // ORVO_TESTS_SUPPORT_CREATE_FILE_H_
