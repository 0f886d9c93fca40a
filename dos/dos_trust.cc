#include "dos/dos_trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

namespace {

constexpr int kLinkHops = 40;  // the host's own limit before ELOOP
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

struct Folder {
  int fd;
  std::string shown;  // its path as the walk reached it, for messages
};

// A walk under way: the folders from "/" to the current one, each open
// (O_PATH), and the names still to walk.
struct Walk {
  std::vector<Folder> folders;
  std::deque<std::string> ahead;
  int hops = 0;
  bool throughLink = false;  // a link led to the file

  Walk() = default;
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  ~Walk() { BackTo(0); }

  const Folder& Current() const { return folders.back(); }
  // Closes the folders after the first `kept`.
  void BackTo(size_t kept) {
    while (folders.size() > kept) {
      close(folders.back().fd);
      folders.pop_back();
    }
  }
};

std::string Joined(const std::string& folder, std::string_view name) {
  return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

std::string OtherUser(uid_t owner) {
  return "owned by another user (uid " + std::to_string(owner) + ")";
}

std::string CannotCheck(const std::string& shown, int error) {
  return "cannot check " + shown + ": " + std::strerror(error);
}

// Why other users can change what folder `shown` holds; empty when they cannot.
std::string FolderDistrust(const struct stat& info, const std::string& shown) {
  if (info.st_uid != 0) return "the folder " + shown + " is " + OtherUser(info.st_uid);
  if ((info.st_mode & kOthersWrite) != 0 && (info.st_mode & S_ISVTX) == 0) {
    return "the folder " + shown + " is writable by other users";
  }
  return {};
}

// Why other users can change the file; empty when they cannot.
std::string FileDistrust(const struct stat& info, const Walk& walk, const std::string& shown) {
  const std::string subject = walk.throughLink ? "the file " + shown + " is " : "";
  if (info.st_uid != 0) return subject + OtherUser(info.st_uid);
  if ((info.st_mode & kOthersWrite) != 0) return subject + "writable by other users";
  return {};
}

// Puts the components of `path` in front of those still to walk; an
// absolute path starts again from "/".
void PutAhead(Walk& walk, std::string_view path) {
  if (path.starts_with('/')) walk.BackTo(1);
  std::vector<std::string> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
  }
  walk.ahead.insert(walk.ahead.begin(), parts.begin(), parts.end());
}

// Follows the link `name` in the current folder (`shown` its path): it must
// be root's.
std::string FollowLink(Walk& walk, const std::string& name, const struct stat& info,
                       const std::string& shown) {
  if (info.st_uid != 0) return "the symbolic link " + shown + " is " + OtherUser(info.st_uid);
  if (info.st_nlink != 1) return "the symbolic link " + shown + " has more than one name";
  if (++walk.hops > kLinkHops) return CannotCheck(shown, ELOOP);
  std::string target(PATH_MAX, '\0');
  const ssize_t length = readlinkat(walk.Current().fd, name.c_str(), target.data(), target.size());
  if (length < 0) return CannotCheck(shown, errno);
  if (length == 0 || static_cast<size_t>(length) == target.size()) {
    return CannotCheck(shown, length == 0 ? ENOENT : ENAMETOOLONG);
  }
  target.resize(static_cast<size_t>(length));
  walk.throughLink = true;
  PutAhead(walk, target);
  return {};
}

// Opens folder `name` of the current folder and makes it the current one.
std::string EnterFolder(Walk& walk, const std::string& name, const std::string& shown) {
  const int fd =
      openat(walk.Current().fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return CannotCheck(shown, errno);
  walk.folders.push_back({fd, shown});
  struct stat info;
  if (fstat(fd, &info) != 0) return CannotCheck(shown, errno);
  return FolderDistrust(info, shown);
}

// One step: the next name of the walk. The last one is the file, checked
// into `trust`.
std::string Step(Walk& walk, DosTrust& trust) {
  const std::string name = std::move(walk.ahead.front());
  walk.ahead.pop_front();
  if (name == "..") {
    // The folder before is the one ".." leads to: each was opened from it.
    if (walk.folders.size() > 1) walk.BackTo(walk.folders.size() - 1);
    return {};
  }
  const std::string shown = Joined(walk.Current().shown, name);
  struct stat info;
  if (fstatat(walk.Current().fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return CannotCheck(shown, errno);
  }
  if (S_ISLNK(info.st_mode)) return FollowLink(walk, name, info, shown);
  if (!walk.ahead.empty()) return EnterFolder(walk, name, shown);
  trust.device = info.st_dev;
  trust.inode = info.st_ino;
  return FileDistrust(info, walk, shown);
}

// The folder a walk of `path` starts from, "/" and its check.
std::string Start(Walk& walk, const std::string& path) {
  const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return CannotCheck("/", errno);
  walk.folders.push_back({root, "/"});
  struct stat info;
  if (fstat(root, &info) != 0) return CannotCheck("/", errno);
  if (std::string distrust = FolderDistrust(info, "/"); !distrust.empty()) return distrust;
  PutAhead(walk, path);
  if (path.starts_with('/')) return {};
  std::string here(PATH_MAX, '\0');
  if (getcwd(here.data(), here.size()) == nullptr) return CannotCheck(".", errno);
  here.resize(std::strlen(here.c_str()));
  PutAhead(walk, here);
  return {};
}

}  // namespace

bool DosTrustNeeded() { return geteuid() == 0; }

DosTrust DosCheckTrust(const std::string& path) {
  DosTrust trust;
  Walk walk;
  trust.distrust = Start(walk, path);
  while (trust.distrust.empty() && !walk.ahead.empty()) trust.distrust = Step(walk, trust);
  if (trust.distrust.empty() && trust.inode == 0) {
    // The path ends at a folder ("/", "x/.."): not a file to read.
    trust.distrust = CannotCheck(walk.Current().shown, EISDIR);
  }
  return trust;
}
