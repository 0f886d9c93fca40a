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

// How DosOpenLocked waits, and which files it takes.
struct DosLockRules {
  int waitSeconds = 0;       // how long the lock is waited for; 0 without end
  bool trustedOnly = false;  // take only a file DosCheckTrust trusts (dos_trust.h)
};

// Why DosOpenLocked gave up on a file it found.
struct DosLockRefusal {
  bool stillLocked = false;  // the wait ran out
  int holder = 0;            // then the lock's holder, as /proc/locks tells; 0 when unknown
  std::string distrust;      // DosCheckTrust's reason; empty when trusted
};

// DosOpen for reading, then waits for an exclusive lock on the file the
// name names. The status DosOpen gives, 2 when the name is removed while
// the lock is waited for. A file `rules` refuse gives status 5, with the
// reason in `refusal`: one not trusted is refused before the lock is waited
// for, each time the name names another file. A host that cannot lock
// leaves the file open, unlocked.
DosStatus DosOpenLocked(Dos& dos, std::string_view name, DosHandle* handle,
                        const DosLockRules& rules = {}, DosLockRefusal* refusal = nullptr);

// Waits for an exclusive lock on the regular file host path `path` names
// (its links followed), for a replacement that renames over it. The
// descriptor that holds the lock, to be closed after the rename; -1 when
// there is no such file or the host cannot lock it.
int DosLockHostFile(const std::string& path);

// Lets DosLockHostFile's lock go; harmless on -1.
void DosReleaseHostLock(int fd);

#endif  // ORVO_DOS_DOS_LOCK_H_
