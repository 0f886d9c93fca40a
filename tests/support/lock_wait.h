// Watching a process wait for a file lock.
#ifndef ORVO_TESTS_SUPPORT_LOCK_WAIT_H_
#define ORVO_TESTS_SUPPORT_LOCK_WAIT_H_

#include <string>

// Waits until process `pid` is blocked on a flock (a "->" entry of
// /proc/locks). False when it ended first, or when it is not seen blocked
// within ten seconds, so that a test fails instead of hanging.
bool WaitUntilBlockedOnLock(int pid);

// Takes an exclusive flock on the file at `path`; the descriptor that
// holds it (close it to let go), or -1.
int HoldLock(const std::string& path);

// A child process that takes an exclusive flock on the file at `path` and
// holds it until ReleaseLockHolder (or for a minute at most); its process
// id once it holds the lock, or -1.
int StartLockHolder(const std::string& path);

// Ends a child StartLockHolder started, which lets its lock go.
void ReleaseLockHolder(int pid);

#endif  // ORVO_TESTS_SUPPORT_LOCK_WAIT_H_
