/*
 * Walks a chain of symbolic links hop by hop, checking each link's owner before reading it unless
 * told not to, and turns the reason a walk stops into a DOS status.
 */
#include "dos/dos_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

constexpr int kLinkHops = 40;  // the host's own limit before ELOOP

}  // namespace

bool DosMayFollowLink(uid_t owner) { return owner == 0 || owner == geteuid(); }

int DosFollowLinks(int folderFd, std::string path, std::string* target, bool checkOwners) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    struct stat info;
    // A failed lookup also ends the chain, so a name still to be created comes back as the target.
    if (fstatat(folderFd, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode)) {
      *target = std::move(path);
      return 0;
    }
    if (checkOwners && !DosMayFollowLink(info.st_uid)) return kDosForeignLink;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlinkat(folderFd, path.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<size_t>(length) == link.size()) return ENAMETOOLONG;  // cut short
    // From "a/b", link "c" leads to "a/c"; without a slash, npos + 1 wraps to 0 and the prefix is
    // empty.
    link.resize(static_cast<size_t>(length));
    // A relative link is relative to the folder holding it.
    path = link.starts_with('/') ? link : path.substr(0, path.rfind('/') + 1) + link;
  }
  return ELOOP;
}

DosStatus DosLinkTarget(Dos& dos, int folderFd, const std::string& path, std::string* target) {
  const int reason = DosFollowLinks(folderFd, path, target);
  if (reason == 0) return 0;
  // kDosForeignLink is this code's own reason, so it bypasses the errno mapping.
  return DosFail(dos, reason == kDosForeignLink ? kDosAccessDenied : DosStatusFromErrno(reason),
                 reason);
}
