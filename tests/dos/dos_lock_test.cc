// A bounded wait for a lock: it ends at its deadline, names the holder, and
// leaves the process's SIGALRM handling as it found it.
#include "dos/dos_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "tests/dos/dos_fixture.h"
#include "tests/support/lock_wait.h"

namespace {

using DosLockTest = DosFixture;

bool AlarmBlocked() {
  sigset_t mask;
  EXPECT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &mask), 0);
  return sigismember(&mask, SIGALRM) == 1;
}

// Also when the caller blocks SIGALRM (a mask a parent may hand down), the
// wait ends; the handler and the mask are the caller's again afterwards.
TEST_F(DosLockTest, ABoundedWaitEndsAndLeavesTheSignalAsItWas) {
  dir.Write("ORVO.CFG", "settings");
  const int holder = StartLockHolder(dir.Path("ORVO.CFG"));
  ASSERT_GT(holder, 0);
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "blocked" : "unblocked");
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ASSERT_EQ(pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &alarm, nullptr), 0);
    DosHandle handle = 7;
    DosLockRefusal refusal;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DosOpenLocked(dos, "D:\\ORVO.CFG", &handle, {.waitSeconds = 1}, &refusal),
              kDosAccessDenied);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(1));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(handle, 0);
    EXPECT_TRUE(refusal.stillLocked);
    EXPECT_EQ(refusal.holder, holder);
    EXPECT_EQ(AlarmBlocked(), blocked);
    struct sigaction now;
    ASSERT_EQ(sigaction(SIGALRM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr), 0);
  ReleaseLockHolder(holder);

  // Free: taken at once, the same bound or not.
  DosHandle handle = 0;
  EXPECT_EQ(DosOpenLocked(dos, "D:\\ORVO.CFG", &handle, {.waitSeconds = 1}), 0);
  EXPECT_NE(handle, 0);
  DosClose(dos, handle);
}

}  // namespace
