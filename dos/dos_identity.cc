/*
 * Turns a name into the device and inode it reaches, and compares two such results. DOS names are
 * first resolved to a host path, then share the host lookup, which walks to the folder and stats
 * through its descriptor. Any failure before that leaves `reached` false, which matches nothing,
 * itself included.
 */
#include "dos/dos_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "dos/dos_path.h"
#include "dos/dos_walk.h"

namespace {

DosIdentity IdentityOfPlace(const DosPlace& place) {
  DosIdentity identity;
  struct stat info;
  if (fstat(place.folder.Get(), &info) != 0) return identity;
  identity.reached = true;
  identity.folderDevice = info.st_dev;
  identity.folderInode = info.st_ino;
  identity.leaf = place.leaf;
  // A failure here still leaves folder and leaf to compare by.
  if (fstatat(place.folder.Get(), place.leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.links = info.st_nlink;
  }
  return identity;
}

}  // namespace

DosIdentity DosIdentityOf(const Dos& dos, std::string_view name) {
  ResolvedName resolved;
  if (!FitsDosName(name) || ResolveDosName(dos, name, &resolved) != 0) return {};
  return DosHostIdentityOf(resolved.hostPath);
}

DosIdentity DosHostIdentityOf(std::string_view path) {
  DosPlace place;
  if (path.empty() || DosWalk(AT_FDCWD, path, DosWalkLeaf::kFollow, &place) != 0) return {};
  return IdentityOfPlace(place);
}

bool DosSameIdentity(const DosIdentity& a, const DosIdentity& b) {
  if (!a.reached || !b.reached) return false;
  if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
  // When either file is missing, "new.txt" and "NEW.TXT" in one folder match.
  return a.folderDevice == b.folderDevice && a.folderInode == b.folderInode &&
         EqualsIgnoringCase(a.leaf, b.leaf);
}
