// Whether root may act on a file: only on one that no other user can
// change or put in its place. Such a file is root's and writable by root
// alone, and so is every folder on the way to it from "/", every symbolic
// link on the way and every folder on the way to each link's target. A
// folder other users may write is allowed only with the sticky bit set
// (such as /tmp), which keeps them from renaming or removing root's entries.
//
// The walk goes from descriptor to descriptor, each folder opened from the
// one before without following a link, so what it checks is what it
// reaches; the caller compares the file it reached with the one it opened.
#ifndef ORVO_DOS_DOS_TRUST_H_
#define ORVO_DOS_DOS_TRUST_H_

#include <sys/types.h>

#include <string>

struct DosTrust {
  // Why the file is not to be trusted ("owned by another user (uid 1000)",
  // "the folder /home/bbs is writable by other users"); empty when it is.
  std::string distrust;
  dev_t device = 0;  // the file the walk reached, when trusted
  ino_t inode = 0;

  bool Trusted() const { return distrust.empty(); }
};

// True when files must pass DosCheckTrust before they are read: when the
// program runs as root.
bool DosTrustNeeded();

// Walks host path `path` (a relative one from the working folder) and says
// whether root may trust the file it names.
DosTrust DosCheckTrust(const std::string& path);

#endif  // ORVO_DOS_DOS_TRUST_H_
