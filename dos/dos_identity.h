// Which file a name reaches, for telling whether two names reach one file:
// found as a write to the name finds it (dos_walk.h), so that a check and
// the write it guards agree on every "..", letter case and link.
#ifndef ORVO_DOS_DOS_IDENTITY_H_
#define ORVO_DOS_DOS_IDENTITY_H_

#include <sys/types.h>

#include <string>
#include <string_view>

#include "dos/dos.h"

struct DosIdentity {
  bool reached = false;  // the name's folder was reached
  bool exists = false;   // the file exists (then `device` and `inode` are its)
  dev_t device = 0;
  ino_t inode = 0;
  nlink_t links = 0;  // its names
  dev_t folderDevice = 0;
  ino_t folderInode = 0;
  std::string leaf;  // its name in that folder
};

// The file DOS name `name` reaches (its drive, case and "." and ".." as
// DOS reads them, then its links), or one not reached for a name that does
// not resolve or fit.
DosIdentity DosIdentityOf(const Dos& dos, std::string_view name);

// The file host name `path` reaches, as the host reads it (relative to the
// working folder).
DosIdentity DosHostIdentityOf(std::string_view path);

// True when both are reached and are one file, or, for a file still to be
// made, one name in one folder in another letter case, as DOS finds names.
bool DosSameIdentity(const DosIdentity& a, const DosIdentity& b);

#endif  // ORVO_DOS_DOS_IDENTITY_H_
