// The DOS emulation that both programs reach files through.
//
// A `Dos` holds everything DOS itself would hold for a process: the drive
// table (drive letter -> host directory, each drive with its own current
// directory), the current drive and the open file handles. It is plain state owned by the caller
// and passed to the Dos* services; nothing here is global.
//
// Statuses follow the DOS convention (`DosStatus`): 0 success, a positive DOS
// error number, or -1 for a short transfer.
#ifndef ORVO_DOS_DOS_H_
#define ORVO_DOS_DOS_H_

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/host_files.h"

using DosStatus = int16_t;
using DosHandle = uint16_t;

// DOS error numbers the services return.
inline constexpr DosStatus kDosFileNotFound = 2;
inline constexpr DosStatus kDosPathNotFound = 3;
inline constexpr DosStatus kDosTooManyFiles = 4;
inline constexpr DosStatus kDosAccessDenied = 5;
inline constexpr DosStatus kDosInvalidHandle = 6;
inline constexpr DosStatus kDosGeneralFailure = 31;
inline constexpr DosStatus kDosShortTransfer = -1;

// Longest name the services take whole: the host's own limit (DOS stopped
// at 79 bytes, 66 for directories, far below what board folders need).
// Longer names are cut.
inline constexpr size_t kDosNameLimit = PATH_MAX;

struct DosDrive {
  std::string hostRoot;                 // host directory the drive's root maps to
  std::vector<std::string> currentDir;  // host-spelled components below the root
};

// One entry of a folder listing.
struct DosFoundEntry {
  std::string name;  // as the host spells it
  // The host's modification time, whole (a DOS stamp keeps only even
  // seconds of the years 1980-2107).
  timespec modified{};
  uint64_t size = 0;  // the length the listing saw
};

struct Dos {
  std::array<std::optional<DosDrive>, 26> drives;
  int currentDrive = 2;        // 0 = A:
  std::vector<int> handleFds;  // host descriptor per handle slot, -1 when free
  // Why the last failed file service failed, as an errno value (the host's
  // own where it gave one) or kDosForeignLink. DOS keeps the like as its extended error; the
  // generator's messages name it.
  int lastError = 0;
  // The host name of the link a kDosForeignLink failure refused, when the
  // walk to the file met it (a folder on the way, or a hop of its chain).
  std::string refusedLink;
  HostFiles* files = &PosixFiles();  // every host call that moves data or changes a folder
};

// C: is the host root and current; its current directory is the process's
// working directory. No other drive exists.
Dos MakeHostDos();

// Maps `letter` (any case) to the host directory `hostRoot`, with the drive's
// current directory at its root. Used by tests and by setups with more drives.
void DosMapDrive(Dos& dos, char letter, std::string hostRoot);

// The DOS error number for a host errno value.
DosStatus DosStatusFromErrno(int error);

// A reason for `lastError` beyond every errno value: a symbolic link the
// program may not follow (see dos_link.h).
inline constexpr int kDosForeignLink = 0x10000;

// The text for a `lastError` reason: the system's own for an errno value.
std::string DosReasonText(int reason);

// The text for the last failure's reason, with the name of the link it
// refused when that is not `hostName` itself (a folder on the way, a hop of
// its chain).
std::string DosFailureText(const Dos& dos, std::string_view hostName);

// Records a failure: `error` (an errno value), or when it is 0 the errno
// that stands for `status`. Returns `status`.
DosStatus DosFail(Dos& dos, DosStatus status, int error = 0);

// Records the host's errno of a failed call; returns its DOS status.
DosStatus DosFailFromErrno(Dos& dos);

#endif  // ORVO_DOS_DOS_H_
