/*
 * Judges a link by its owner, against the effective user id, and its link count.
 */
#include "dos/dos_link.h"

#include <unistd.h>

bool DosMayFollowLink(uid_t owner) { return owner == 0 || owner == geteuid(); }

bool DosMayFollowLink(const struct stat& link) {
  return DosMayFollowLink(link.st_uid) && link.st_nlink == 1;
}
