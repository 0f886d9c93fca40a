#include "dos/dos_walk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "dos/dos_link.h"
#include "dos/dos_path.h"

DosFd& DosFd::operator=(DosFd&& other) noexcept {
  if (this != &other) Reset(other.Release());
  return *this;
}

int DosFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void DosFd::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

std::string DosPlace::Path() const {
  if (leaf == ".") return folderPath.empty() ? std::string(".") : folderPath;
  return folderPath.empty() ? leaf : JoinHostPath(folderPath, leaf);
}

namespace {

constexpr int kLinkHops = 40;  // the host's own limit before ELOOP
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The walk so far: the folder reached, and the parts still to walk, the
// next one last.
struct Walk {
  DosFd at;
  std::string atPath;
  std::vector<std::string> parts;
  int hops = 0;
};

// Puts the parts of `path` before the parts still to walk. A name ending in
// "/" ends in the folder itself.
void PushParts(Walk& walk, std::string_view path) {
  std::vector<std::string> parts = SplitHostPath(path);
  if (!path.empty() && path.back() == '/') parts.emplace_back(".");
  walk.parts.insert(walk.parts.end(), parts.rbegin(), parts.rend());
}

std::string Join(const std::string& folder, const std::string& part) {
  return folder.empty() ? part : JoinHostPath(folder, part);
}

std::string ParentPath(const std::string& path) {
  if (path == "/") return path;
  // Above a relative start, or above a ".." already: one ".." more.
  if (path.empty() || path == ".." || path.ends_with("/..")) return Join(path, "..");
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Starts again from the root, for an absolute name.
int StartAtRoot(Walk& walk) {
  walk.at.Reset(open("/", kFolderFlags));
  walk.atPath = "/";
  return walk.at.Valid() ? 0 : errno;
}

// Follows the link open as `link` (of status `info`), met at `part`: its
// target's parts go before the parts still to walk.
int FollowLink(Walk& walk, int link, const struct stat& info, const std::string& part,
               std::string* refusedLink) {
  if (!DosMayFollowLink(info)) {
    if (refusedLink != nullptr) *refusedLink = Join(walk.atPath, part);
    return kDosForeignLink;
  }
  if (++walk.hops > kLinkHops) return ELOOP;
  std::string target(PATH_MAX, '\0');
  const ssize_t length = readlinkat(link, "", target.data(), target.size());
  if (length < 0) return errno;
  if (static_cast<size_t>(length) == target.size()) return ENAMETOOLONG;  // cut short
  target.resize(static_cast<size_t>(length));
  if (target.empty()) return ENOENT;
  if (target.front() == '/') {
    if (const int error = StartAtRoot(walk); error != 0) return error;
  }
  PushParts(walk, target);
  return 0;
}

// Looks at `part` in the folder reached without following it: 0 with
// `*isLink` false when it is no link (or, with `missingOk`, does not exist),
// else the link followed. A name that is no link is told by one look; a
// link is opened itself, so that its owner and its text are of one link.
int LookAt(Walk& walk, const std::string& part, bool missingOk, bool* isLink,
           std::string* refusedLink) {
  *isLink = false;
  struct stat info;
  if (fstatat(walk.at.Get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return missingOk && errno == ENOENT ? 0 : errno;
  }
  if (!S_ISLNK(info.st_mode)) return 0;
  DosFd entry(openat(walk.at.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry.Valid() || fstat(entry.Get(), &info) != 0) return errno;
  if (!S_ISLNK(info.st_mode)) return 0;  // swapped for a file meanwhile: opened as one
  *isLink = true;
  return FollowLink(walk, entry.Get(), info, part, refusedLink);
}

// Enters folder `part` of the folder reached, following it when it is a link.
int Enter(Walk& walk, const std::string& part, std::string* refusedLink) {
  const int next = openat(walk.at.Get(), part.c_str(), kFolderFlags);
  if (next >= 0) {
    walk.at.Reset(next);
    walk.atPath = Join(walk.atPath, part);
    return 0;
  }
  if (errno != ENOTDIR && errno != ELOOP) return errno;
  bool isLink = false;
  const int error = LookAt(walk, part, false, &isLink, refusedLink);
  return error != 0 ? error : isLink ? 0 : ENOTDIR;
}

int StepUp(Walk& walk) {
  walk.at.Reset(openat(walk.at.Get(), "..", kFolderFlags));
  walk.atPath = ParentPath(walk.atPath);
  return walk.at.Valid() ? 0 : errno;
}

}  // namespace

int DosWalk(int startFd, std::string_view path, DosWalkLeaf leaf, DosPlace* place,
            std::string* refusedLink, std::string_view startPath) {
  Walk walk;
  if (!path.empty() && path.front() == '/') {
    if (const int error = StartAtRoot(walk); error != 0) return error;
  } else {
    walk.at.Reset(openat(startFd, ".", kFolderFlags));
    if (!walk.at.Valid()) return errno;
    walk.atPath = startPath;
  }
  PushParts(walk, path);
  std::string last = ".";
  while (!walk.parts.empty()) {
    std::string part = std::move(walk.parts.back());
    walk.parts.pop_back();
    const bool isLast = walk.parts.empty();
    int error = 0;
    if (part == ".") {
      if (isLast) last = ".";
      continue;
    }
    if (part == "..") {
      error = StepUp(walk);
      if (isLast) last = ".";
    } else if (isLast) {
      bool isLink = false;
      if (leaf == DosWalkLeaf::kFollow) error = LookAt(walk, part, true, &isLink, refusedLink);
      if (!isLink) last = std::move(part);
    } else {
      error = Enter(walk, part, refusedLink);
    }
    if (error != 0) return error;
  }
  place->folder = std::move(walk.at);
  place->folderPath = std::move(walk.atPath);
  place->leaf = std::move(last);
  return 0;
}

DosStatus DosWalkTo(Dos& dos, int startFd, std::string_view path, DosWalkLeaf leaf, DosPlace* place,
                    std::string_view startPath) {
  std::string refused;
  const int reason = DosWalk(startFd, path, leaf, place, &refused, startPath);
  if (reason == 0) return 0;
  const DosStatus status = reason == kDosForeignLink                 ? kDosAccessDenied
                           : (reason == ENOENT || reason == ENOTDIR) ? kDosPathNotFound
                                                                     : DosStatusFromErrno(reason);
  DosFail(dos, status, reason);
  if (reason == kDosForeignLink) dos.refusedLink = std::move(refused);
  return status;
}

int DosReadableFolder(int pathFd) {
  return openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
