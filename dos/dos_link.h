// Symbolic links the programs follow: only those owned by the user running
// them, or by root; a program run by root follows only root's. A link made
// by someone else could otherwise point the program at a file that user may
// not read or write. A link with more than one name counts as someone
// else's: it may be a hard link another user made to one of root's.
#ifndef ORVO_DOS_DOS_LINK_H_
#define ORVO_DOS_DOS_LINK_H_

#include <sys/stat.h>
#include <sys/types.h>

// True when a link owned by `owner` may be followed.
bool DosMayFollowLink(uid_t owner);

// True when the link of status `link` may be followed.
bool DosMayFollowLink(const struct stat& link);

#endif  // ORVO_DOS_DOS_LINK_H_
