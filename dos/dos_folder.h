// A folder opened once for a run that lists it and then opens and deletes
// the files found there by their host names: the folder's DOS name is
// resolved once, not again for every file (openat, fstatat, unlinkat).
#ifndef ORVO_DOS_DOS_FOLDER_H_
#define ORVO_DOS_DOS_FOLDER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"

struct DosFolder {
  int fd = -1;       // the host directory, open for lookups
  std::string path;  // its host path as reached, for messages
};

// Opens the folder DOS name `path` names (empty: the current directory of
// the current drive); the status of a name that does not resolve. A name
// that resolves to no folder that can be read opens as an empty folder, in
// which nothing is found. An open folder is closed first.
DosStatus DosOpenFolder(Dos& dos, std::string_view path, DosFolder* folder);
void DosCloseFolder(DosFolder& folder);

// The regular files in the folder whose names match the DOS wildcard
// `pattern`, sorted by name unless `inNameOrder` is false (then in the
// folder's own order, for a caller that sorts them itself); names starting
// with "." (hidden) and names holding a backslash (which DOS cannot name)
// are left out.
std::vector<DosFoundEntry> DosListFolder(const DosFolder& folder, std::string_view pattern,
                                         bool inNameOrder = true);

// Opens a file found in the folder for reading, by its host name, and
// gives its length; the status DosOpen gives.
DosStatus DosOpenInFolder(Dos& dos, const DosFolder& folder, const std::string& name,
                          DosHandle* handle, uint64_t* length);

// Opens a file the folder's listing has just found, for reading, by its
// host name, without DosOpenInFolder's look at its kind and length: the
// caller checks what it reads against what the listing saw
// (HostFiles::OpenListed). The status DosOpen gives.
DosStatus DosOpenListedInFolder(Dos& dos, const DosFolder& folder, const std::string& name,
                                DosHandle* handle);

// Deletes a file found in the folder, by its host name; the status
// DosDelete gives (5 for a read-only file; a symbolic link is deleted
// itself).
DosStatus DosDeleteInFolder(Dos& dos, const DosFolder& folder, const std::string& name);

// The status DosDeleteInFolder would give, as far as the host tells
// beforehand (the folder must be writable too); nothing is deleted.
DosStatus DosCheckDeleteInFolder(Dos& dos, const DosFolder& folder, const std::string& name);

#endif  // ORVO_DOS_DOS_FOLDER_H_
