#include "dos/dos_lock_wait.h"

#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// glibc before 2.41 names the field only in the kernel's headers.
#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace {

constexpr long kWakeInterval = 10000000;  // ns between the timer's signals after the deadline

bool Passed(const DosDeadline& deadline) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec > deadline.at.tv_sec ||
         (now.tv_sec == deadline.at.tv_sec && now.tv_nsec >= deadline.at.tv_nsec);
}

// SIGALRM's handler while a wait is bounded: the signal only cuts flock short.
void Wake(int) {}

// A timer that sends this thread SIGALRM at a deadline and every 10 ms
// after it, so that a flock entered just after one signal is cut short by
// the next. The signal's handler and mask are the caller's again afterwards.
class WakeUpCall {
 public:
  explicit WakeUpCall(const DosDeadline& deadline) {
    struct sigaction wake {};
    wake.sa_handler = Wake;  // no SA_RESTART: flock returns EINTR
    sigemptyset(&wake.sa_mask);
    sigemptyset(&alarm_);
    sigaddset(&alarm_, SIGALRM);
    sigaction(SIGALRM, &wake, &oldAction_);
    pthread_sigmask(SIG_UNBLOCK, &alarm_, &oldMask_);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event.sigev_notify_thread_id = gettid();
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    const itimerspec when{{0, kWakeInterval}, deadline.at};
    if (armed_ && timer_settime(timer_, TIMER_ABSTIME, &when, nullptr) != 0) {
      timer_delete(timer_);
      armed_ = false;
    }
  }
  ~WakeUpCall() {
    pthread_sigmask(SIG_BLOCK, &alarm_, nullptr);
    if (armed_) timer_delete(timer_);
    // A signal sent but not yet taken must not meet the caller's handler.
    const timespec none{};
    while (sigtimedwait(&alarm_, nullptr, &none) == SIGALRM) {
    }
    sigaction(SIGALRM, &oldAction_, nullptr);
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
  }
  WakeUpCall(const WakeUpCall&) = delete;
  WakeUpCall& operator=(const WakeUpCall&) = delete;

  bool Armed() const { return armed_; }

 private:
  sigset_t alarm_{};
  struct sigaction oldAction_ {};
  sigset_t oldMask_{};
  timer_t timer_{};
  bool armed_ = false;
};

// Without a timer: tries again after 1 ms, then after twice as long each
// time, up to 100 ms.
DosLockOutcome PollForLock(int fd, const DosDeadline& deadline) {
  constexpr long kFirstPause = 1000000, kLongestPause = 100000000;
  for (long pause = kFirstPause;; pause = std::min(2 * pause, kLongestPause)) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return DosLockOutcome::kHeld;
    if (errno != EWOULDBLOCK && errno != EINTR) return DosLockOutcome::kCannotLock;
    if (Passed(deadline)) return DosLockOutcome::kTimedOut;
    const timespec wait{0, pause};
    nanosleep(&wait, nullptr);
  }
}

}  // namespace

DosDeadline DosDeadlineAfter(int seconds) {
  DosDeadline deadline;
  if (seconds <= 0 || clock_gettime(CLOCK_MONOTONIC, &deadline.at) != 0) return deadline;
  deadline.bounded = true;
  deadline.at.tv_sec += seconds;
  return deadline;
}

bool DosLockForever(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

DosLockOutcome DosWaitForLock(int fd, const DosDeadline& deadline) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return DosLockOutcome::kHeld;
  if (errno != EWOULDBLOCK && errno != EINTR) return DosLockOutcome::kCannotLock;
  if (!deadline.bounded)
    return DosLockForever(fd) ? DosLockOutcome::kHeld : DosLockOutcome::kCannotLock;
  if (Passed(deadline)) return DosLockOutcome::kTimedOut;
  const WakeUpCall timer(deadline);
  if (!timer.Armed()) return PollForLock(fd, deadline);
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return DosLockOutcome::kCannotLock;
    if (Passed(deadline)) return DosLockOutcome::kTimedOut;
  }
  return DosLockOutcome::kHeld;
}

// The pid of the FLOCK line on the file's device and inode, which the kernel
// writes as "%02x:%02x:%lu": "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
// (a waiter's line has "->" before FLOCK). A holder outside this process's
// view of process ids shows as 0 or -1.
int DosLockHolder(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return 0;
  char file[64];
  std::snprintf(file, sizeof file, "%02x:%02x:%lu", major(info.st_dev), minor(info.st_dev),
                static_cast<unsigned long>(info.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, device;
    int holder = 0;
    fields >> number >> kind >> mode >> access >> holder >> device;
    if (fields && kind == "FLOCK" && device == file && holder > 0) return holder;
  }
  return 0;
}
