// A clock that shows whatever time the test sets.
#ifndef ORVO_TESTS_SUPPORT_FAKE_CLOCK_H_
#define ORVO_TESTS_SUPPORT_FAKE_CLOCK_H_

#include "pc/clock.h"

class FakeClock : public Clock {
 public:
  int64_t MonotonicMicros() const override { return micros; }
  LocalTimeOfDay LocalTime() const override { return timeOfDay; }
  void SleepMicros(int64_t wait) override { micros += wait > 0 ? wait : 0; }

  int64_t micros = 0;
  LocalTimeOfDay timeOfDay;
};

#endif  // ORVO_TESTS_SUPPORT_FAKE_CLOCK_H_
