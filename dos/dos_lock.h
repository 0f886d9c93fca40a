// Locking a file that is replaced by renaming another over it.
//
// A lock (flock) belongs to the file, not to its name: once a new file is
// renamed over the old one, the name names a file no one has locked. So a
// process that locks a file by name checks, once it holds the lock, that
// the name still names the file it locked, and starts over with the new
// file when not; a process that replaces the file holds the old file's lock
// across the rename and lets it go only afterwards. From a shell:
// `flock orvo.cfg mv new.cfg orvo.cfg`.
#ifndef ORVO_DOS_DOS_LOCK_H_
#define ORVO_DOS_DOS_LOCK_H_

#include <string>
#include <string_view>

#include "dos/dos.h"

// DosOpen for reading, then waits for an exclusive lock on the file the
// name names. The status DosOpen gives, 2 when the name is removed while
// the lock is waited for. A host that cannot lock leaves the file open,
// unlocked.
DosStatus DosOpenLocked(Dos& dos, std::string_view name, DosHandle* handle);

// Waits for an exclusive lock on the regular file host path `path` names
// (its links followed), for a replacement that renames over it. The
// descriptor that holds the lock, to be closed after the rename; -1 when
// there is no such file or the host cannot lock it.
int DosLockHostFile(const std::string& path);

// Lets DosLockHostFile's lock go; harmless on -1.
void DosReleaseHostLock(int fd);

#endif  // ORVO_DOS_DOS_LOCK_H_
