// Waiting for an exclusive flock until a deadline, and finding who holds one.
#ifndef ORVO_DOS_DOS_LOCK_WAIT_H_
#define ORVO_DOS_DOS_LOCK_WAIT_H_

#include <time.h>

struct DosDeadline {
  bool bounded = false;  // false: waits have no end
  timespec at{};         // on CLOCK_MONOTONIC
};

// `seconds` from now; 0 for none.
DosDeadline DosDeadlineAfter(int seconds);

enum class DosLockOutcome { kHeld, kTimedOut, kCannotLock };

// Takes an exclusive lock on `fd`, waiting for it until `deadline`.
// kCannotLock when the host cannot lock the file (some network file
// systems). A lock that is free is taken at once; a bounded wait is a
// blocking flock cut short by a timer's signal (SIGALRM to this thread,
// its handler and mask as they were afterwards), so that a waiting process
// shows in /proc/locks.
DosLockOutcome DosWaitForLock(int fd, const DosDeadline& deadline);

// The same without end; false when the host cannot lock the file.
bool DosLockForever(int fd);

// The id of the process holding a flock on the file open as `fd`, as
// /proc/locks tells; 0 when it does not.
int DosLockHolder(int fd);

#endif  // ORVO_DOS_DOS_LOCK_WAIT_H_
