// Replacing a file whole.
//
// The new contents go to a temporary file in the folder of the file they
// replace (of the last target when the name is a symbolic link, so the link
// stays), are flushed to disk, and are renamed over the old file: a reader
// sees the old file or the whole new one, never a part. The new file keeps
// the old one's permission bits, and its owner and group where the process
// may set them; a file new to its folder gets 0666 less the umask.
//
// The target is reached one folder at a time (dos_walk.h) and every later
// call is made relative to its folder's descriptor: a symbolic link, in a
// folder part or at the end, is followed only as dos_link.h allows; another
// is refused (status 5, reason kDosForeignLink).
//
// A temporary file is named "." + the file's name + ".orvo-" + six letters
// and digits, is readable and writable by its user alone until it is
// complete (it gets its final owner and permissions when it is finished),
// and is locked while it exists. One that no process holds (a killed process left it) is
// removed when the same file is next replaced, if it is a regular file
// owned by the user running the program.
#ifndef ORVO_DOS_DOS_REPLACE_H_
#define ORVO_DOS_DOS_REPLACE_H_

#include <fcntl.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"

struct DosReplacement {
  DosHandle handle = 0;  // the temporary file open for writing; 0 once finished
  int lockFd = -1;       // the temporary file, locked until it is renamed or removed
  int folderFd = -1;     // the folder of the target, reached once
  std::string tempName;  // in that folder; empty when there is no temporary file
  std::string tempPath;  // its host path, for messages
  std::string targetName;
  std::string targetPath;  // host path, for messages
  bool targetExists = false;
  mode_t targetMode = 0;  // the old file's, when it exists
  uid_t targetOwner = 0;
  gid_t targetGroup = 0;
  dev_t targetDevice = 0;  // the old file judged when the replacement began
  ino_t targetInode = 0;
};

// Starts replacing `name`: creates the temporary file, open for writing,
// with the old file's owner and permissions. Refuses what DosCreatableName
// refuses (a read-only file, a directory or device, a missing folder), an
// old file this process may not write or, in a sticky folder, replace, and a
// folder in which no file can be made.
DosStatus DosBeginReplace(Dos& dos, std::string_view name, DosReplacement* replacement);

// The status DosBeginReplace would give, as far as the host tells
// beforehand; nothing is created.
DosStatus DosCheckReplace(Dos& dos, std::string_view name);

// The same for a host path, taken as it is (relative to the folder open as
// `startFd`, whose host path is `startPath`; by default the working
// folder): no drive, no search for the name in another case.
DosStatus DosBeginHostReplace(Dos& dos, const std::string& path, DosReplacement* replacement,
                              int startFd = AT_FDCWD, std::string_view startPath = {});
DosStatus DosCheckHostReplace(Dos& dos, const std::string& path, int startFd = AT_FDCWD,
                              std::string_view startPath = {});

// Whether the new contents written so far are byte for byte the old file's.
// The old file is opened again without following a link or waiting on a
// FIFO, and only while it is the regular file judged when the replacement
// began; anything else counts as changed.
bool DosReplacementUnchanged(Dos& dos, const DosReplacement& replacement);

// Gives the complete temporary file its final owner and permissions,
// flushes it to disk and closes it. On failure (of any of them) the
// replacement is abandoned.
DosStatus DosFinishReplace(Dos& dos, DosReplacement& replacement);

// Renames the finished temporary file over the old file and makes the
// rename durable. On failure the replacement is abandoned and the old file
// stays. With `folders` given, a descriptor of the folder is added to them
// (once) instead, for DosSyncFolders after the last of several renames: one
// flush of a folder makes all of its renames durable.
DosStatus DosCommitReplace(Dos& dos, DosReplacement& replacement,
                           std::vector<int>* folders = nullptr);

// Makes the renames in `folders` durable, as far as the host lets, and
// closes them.
void DosSyncFolders(std::vector<int>& folders);

// Closes and removes the temporary file and lets the folder go; the old
// file stays. Harmless on a replacement that is committed, abandoned or
// never begun.
void DosAbandonReplace(Dos& dos, DosReplacement& replacement);

// Removes the stale temporary files for the file `name` reaches, as
// DosBeginReplace would before it makes its own; nothing for a name it
// would refuse.
void DosRemoveStaleTemps(Dos& dos, std::string_view name);

// True when the two names reach one host file (the same name in another
// case, another link to it, or a symbolic link to it), found as a write
// finds them (dos_identity.h); false when either is too long to take whole.
bool DosSameFile(const Dos& dos, std::string_view a, std::string_view b);

#endif  // ORVO_DOS_DOS_REPLACE_H_
