#include "generator/preview_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char kFolderPattern[] = "orvo-preview.XXXXXX";
constexpr int kRemovePasses = 3;

std::string Why() { return std::strerror(errno); }

bool IsPrivateFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

// Removes the folder by its name in the parent when the name still names
// it and it is empty; anything else found there stays.
void RemoveEmptyFolder(const PreviewFolder& folder) {
  struct stat info {};
  if (fstatat(folder.parentFd, folder.leaf, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (info.st_dev != folder.device || info.st_ino != folder.inode) return;
  unlinkat(folder.parentFd, folder.leaf, AT_REMOVEDIR);
}

// One pass over the folder's entries, unlinking each; whether any went.
// getdents64 is a bare system call, as safe in a signal handler as the
// calls POSIX lists (opendir is not: it allocates).
bool UnlinkEntries(int fd) {
  alignas(struct dirent64) char buffer[4096];
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  bool removed = false;
  ssize_t got;
  while ((got = getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (unlinkat(fd, name, 0) == 0) removed = true;
    }
  }
  return removed;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Opens the folder mkdtemp made and checks it; false, with `error` set.
bool OpenMadeFolder(PreviewFolder* folder, const std::string& name, std::string* error) {
  folder->fd =
      openat(folder->parentFd, folder->leaf, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder->fd < 0) {
    *error = name + ": cannot open the preview's folder: " + Why();
    return false;
  }
  struct stat info {};
  if (fstat(folder->fd, &info) != 0) {
    *error = name + ": cannot look at the preview's folder: " + Why();
    return false;
  }
  folder->device = info.st_dev;
  folder->inode = info.st_ino;
  if (!IsPrivateFolder(info)) {
    // Not the folder mkdtemp made, or not as it made it: left as it is.
    *error = name + ": the preview's folder is not a folder of this user with mode 0700";
    return false;
  }
  return true;
}

}  // namespace

std::string PreviewFolderName(const std::string& parent, const PreviewFolder& folder) {
  return parent + "/" + folder.leaf;
}

bool MakePreviewFolder(const std::string& parent, PreviewFolder* folder, std::string* error,
                       const std::function<void(const std::string&)>& made) {
  *folder = PreviewFolder();
  folder->parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder->parentFd < 0) {
    *error = parent + ": cannot open the folder for the preview: " + Why();
    return false;
  }
  std::string name = parent + "/" + kFolderPattern;
  if (mkdtemp(name.data()) == nullptr) {
    *error = parent + ": cannot make the preview's folder: " + Why();
    ClosePreviewFolder(*folder);
    return false;
  }
  name.copy(folder->leaf, sizeof kFolderPattern - 1, name.size() - (sizeof kFolderPattern - 1));
  if (made) made(name);
  if (!OpenMadeFolder(folder, name, error)) {
    ClosePreviewFolder(*folder);
    return false;
  }
  return true;
}

bool ReadPreviewFile(const PreviewFolder& folder, std::string* bytes, std::string* error) {
  const int fd =
      openat(folder.fd, kPreviewFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open it again: " + Why();
    return false;
  }
  struct stat info {};
  bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!read) *error = "it is not a regular file";
  bytes->clear();
  char block[65536];
  while (read) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got == 0) break;
    if (got > 0) {
      bytes->append(block, static_cast<size_t>(got));
    } else if (errno != EINTR) {
      *error = "cannot read it: " + Why();
      read = false;
    }
  }
  close(fd);
  return read;
}

void RemovePreviewFolder(const PreviewFolder& folder) {
  if (folder.fd < 0) return;
  // Entries removed while the listing goes on may move it past others:
  // another pass finds those.
  int pass = 0;
  while (pass++ < kRemovePasses && UnlinkEntries(folder.fd)) continue;
  if (folder.parentFd >= 0) RemoveEmptyFolder(folder);
}

void ClosePreviewFolder(PreviewFolder& folder) {
  CloseFd(folder.fd);
  CloseFd(folder.parentFd);
}
