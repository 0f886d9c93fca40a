// Symbolic links the programs follow: only those owned by the user running
// them, or by root; a program run by root follows only root's. A link made
// by someone else could otherwise point the program at a file that user may
// not read or write.
#ifndef ORVO_DOS_DOS_LINK_H_
#define ORVO_DOS_DOS_LINK_H_

#include <sys/types.h>

#include <string>

#include "dos/dos.h"

// True when a link owned by `owner` may be followed.
bool DosMayFollowLink(uid_t owner);

// Follows the chain of symbolic links `path` starts (relative to the folder
// open as `folderFd`, or AT_FDCWD), hop by hop with lstat, to the name at
// its end that is no link (or does not exist), which goes to `target`.
// Returns 0, or the reason it stopped: kDosForeignLink for a link not to be
// followed (when `checkOwners`), ELOOP for a chain too long, or the errno of
// a link that cannot be read. The directory components of the names are
// not checked; open the target with O_NOFOLLOW, so that a link put in its
// place meanwhile fails rather than being followed.
int DosFollowLinks(int folderFd, std::string path, std::string* target, bool checkOwners = true);

// DosFollowLinks for the DOS services: the status of a chain that stops,
// with its reason recorded (status 5 for a link not to be followed).
DosStatus DosLinkTarget(Dos& dos, int folderFd, const std::string& path, std::string* target);

#endif  // ORVO_DOS_DOS_LINK_H_
