#include "dos/dos_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "dos/dos_stamp.h"
#include "dos/dos_walk.h"
#include "dos/dos_wildcard.h"

DosStatus DosOpenFolder(Dos& dos, std::string_view path, DosFolder* folder) {
  DosCloseFolder(*folder);
  ResolvedName resolved;
  DosStatus status = ResolveDosName(dos, CutDosName(path, kDosNameLimit), &resolved);
  if (status != 0) return DosFail(dos, status);
  if (!resolved.isDirectory) return 0;
  DosPlace place;
  status = DosWalkTo(dos, AT_FDCWD, resolved.hostPath, DosWalkLeaf::kFollow, &place);
  if (status != 0) return status;
  folder->fd = openat(place.folder.Get(), place.leaf.c_str(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  folder->path = place.Path();
  return 0;
}

void DosCloseFolder(DosFolder& folder) {
  if (folder.fd >= 0) close(folder.fd);
  folder.fd = -1;
  folder.path.clear();
}

std::vector<DosFoundEntry> DosListFolder(const DosFolder& folder, std::string_view pattern,
                                         bool inNameOrder) {
  std::vector<DosFoundEntry> entries;
  const int fd = folder.fd < 0 ? -1 : openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (dir == nullptr) {
    if (fd >= 0) close(fd);
    return entries;
  }
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    // A backslash in a host name would read as a separator: DOS cannot name it.
    if (name.empty() || name.front() == '.' || name.find('\\') != std::string_view::npos ||
        !DosWildcardMatch(pattern, name))
      continue;
    struct stat info;
    if (fstatat(folder.fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    entries.push_back({std::string(name), info.st_mtim, static_cast<uint64_t>(info.st_size)});
  }
  closedir(dir);
  if (inNameOrder) {
    std::sort(entries.begin(), entries.end(),
              [](const DosFoundEntry& a, const DosFoundEntry& b) { return a.name < b.name; });
  }
  return entries;
}

namespace {

// Opens `name` in the folder for reading with `open(folderFd, path,
// flags)`: a name that is no link opens at once (O_NOFOLLOW refuses a link
// with ELOOP); a link is followed as far as it may be, the folders of its
// targets too, and a link put in the target's place since is not followed.
template <typename Open>
DosStatus OpenInFolder(Dos& dos, const DosFolder& folder, const std::string& name,
                       DosHandle* handle, Open open) {
  *handle = 0;
  // Non-blocking still: the file is a regular one, where the flag changes
  // nothing, and clearing it would be a system call more for every item.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(folder.fd, name, kFlags);
  if (fd < 0 && errno == ELOOP) {
    DosPlace place;
    if (DosStatus status =
            DosWalkTo(dos, folder.fd, name, DosWalkLeaf::kFollow, &place, folder.path);
        status != 0) {
      return status;
    }
    fd = open(place.folder.Get(), place.leaf, kFlags);
  }
  if (fd < 0) return DosFailFromErrno(dos);
  *handle = DosAdoptFd(dos, fd);
  return 0;
}

}  // namespace

DosStatus DosOpenInFolder(Dos& dos, const DosFolder& folder, const std::string& name,
                          DosHandle* handle, uint64_t* length) {
  uint64_t size = 0;
  const DosStatus status =
      OpenInFolder(dos, folder, name, handle, [&](int fd, const std::string& path, int flags) {
        return dos.files->Open(fd, path, flags, 0, &size);
      });
  if (status == 0) *length = size;
  return status;
}

DosStatus DosOpenListedInFolder(Dos& dos, const DosFolder& folder, const std::string& name,
                                DosHandle* handle) {
  return OpenInFolder(dos, folder, name, handle, [&](int fd, const std::string& path, int flags) {
    return dos.files->OpenListed(fd, path, flags);
  });
}

namespace {

// A regular file the owner may write, the only kind DOS deletes, or a
// symbolic link, which is deleted itself whatever it leads to.
DosStatus DeletableInFolder(Dos& dos, const DosFolder& folder, const std::string& name) {
  struct stat info;
  if (fstatat(folder.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosFailFromErrno(dos);
  }
  if (S_ISLNK(info.st_mode)) return 0;
  if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) {
    return DosFail(dos, kDosAccessDenied);
  }
  return 0;
}

}  // namespace

DosStatus DosDeleteInFolder(Dos& dos, const DosFolder& folder, const std::string& name) {
  if (DosStatus status = DeletableInFolder(dos, folder, name); status != 0) return status;
  if (dos.files->Delete(folder.fd, name) != 0) return DosFailFromErrno(dos);
  return 0;
}

DosStatus DosCheckDeleteInFolder(Dos& dos, const DosFolder& folder, const std::string& name) {
  if (DosStatus status = DeletableInFolder(dos, folder, name); status != 0) return status;
  if (faccessat(folder.fd, ".", W_OK | X_OK, 0) != 0) return DosFailFromErrno(dos);
  return 0;
}
