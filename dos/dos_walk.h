// Reaching a host name one folder at a time.
//
// A name is walked from a folder descriptor (the root for an absolute name),
// each folder opened from the one before it without following a link; a
// symbolic link met on the way is followed only as dos_link.h allows, its
// target walked the same way. The file is then acted on relative to the
// descriptor of the folder that holds it (openat, renameat, unlinkat), so
// no folder swapped for a link after the walk can redirect the call.
#ifndef ORVO_DOS_DOS_WALK_H_
#define ORVO_DOS_DOS_WALK_H_

#include <fcntl.h>

#include <string>
#include <string_view>

#include "dos/dos.h"

// A descriptor that is closed with its owner.
class DosFd {
 public:
  DosFd() = default;
  explicit DosFd(int fd) : fd_(fd) {}
  DosFd(DosFd&& other) noexcept : fd_(other.Release()) {}
  DosFd& operator=(DosFd&& other) noexcept;
  DosFd(const DosFd&) = delete;
  DosFd& operator=(const DosFd&) = delete;
  ~DosFd() { Reset(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Where a walk ended: the folder holding the last part, open, and that part.
struct DosPlace {
  DosFd folder;              // O_PATH; good for the *at calls and fstat
  std::string leaf;          // no "/" in it; "." when the name is the folder itself
  std::string folderPath;    // the folder's host path as walked, for messages
  std::string Path() const;  // folderPath + "/" + leaf
};

// How far a walk follows the last part.
enum class DosWalkLeaf {
  kKeep,    // the last part is the place's leaf, a link or not
  kFollow,  // a chain of links at the end is followed to a name that is no link
};

// Walks host path `path` from the folder open as `startFd` (AT_FDCWD: the
// working folder) to its last part. Returns 0, or the reason it stopped: an
// errno value (ENOENT or ENOTDIR for a folder that is missing or no folder,
// ELOOP for too many links), or kDosForeignLink for a link it may not
// follow, whose host path then goes to `refusedLink` when given.
// `startPath` is the host path of `startFd`, for the names the walk gives.
int DosWalk(int startFd, std::string_view path, DosWalkLeaf leaf, DosPlace* place,
            std::string* refusedLink = nullptr, std::string_view startPath = {});

// DosWalk for the DOS services: the status of a walk that stops, with its
// reason (and a refused link's name) recorded in `dos`.
DosStatus DosWalkTo(Dos& dos, int startFd, std::string_view path, DosWalkLeaf leaf, DosPlace* place,
                    std::string_view startPath = {});

// The folder open as `pathFd` (an O_PATH descriptor) opened again for
// reading its entries and for fsync, which an O_PATH descriptor cannot do;
// -1 with errno set.
int DosReadableFolder(int pathFd);

#endif  // ORVO_DOS_DOS_WALK_H_
