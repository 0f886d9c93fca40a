/*
 * Serves the Clock interface from the host: a steady clock for measuring waits, the wall clock for
 * the time of day, and a sleep that runs its full length even when signals interrupt it.
 */
#include "pc/clock.h"

#include <sys/time.h>

#include <chrono>
#include <ctime>

int64_t SystemClock::MonotonicMicros() const {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

LocalTimeOfDay SystemClock::LocalTime() const {
  struct timeval now;
  gettimeofday(&now, nullptr);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 10000)};
}

void SystemClock::SleepMicros(int64_t micros) {
  // A negative wait would make nanosleep fail without sleeping, and the loop below would never
  // end.
  if (micros <= 0) return;
  struct timespec wait = {static_cast<time_t>(micros / 1000000),
                          static_cast<long>(micros % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

int RoundedSeconds(const LocalTimeOfDay& time) {
  int seconds = time.seconds + (time.hundredths >= 50 ? 1 : 0);
  return seconds % 60;
}
