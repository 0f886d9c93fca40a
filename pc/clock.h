// Time as the programs see it. Logic never reads the system clock itself; it
// is handed a Clock, so tests can run on a virtual one.
#ifndef ORVO_PC_CLOCK_H_
#define ORVO_PC_CLOCK_H_

#include <cstdint>

struct LocalTimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Microseconds from an arbitrary fixed start; never goes backwards.
  virtual int64_t MonotonicMicros() const = 0;
  virtual LocalTimeOfDay LocalTime() const = 0;
  // Waits `micros` microseconds (a virtual clock just moves on).
  virtual void SleepMicros(int64_t micros) = 0;
};

class SystemClock : public Clock {
 public:
  int64_t MonotonicMicros() const override;
  LocalTimeOfDay LocalTime() const override;
  void SleepMicros(int64_t micros) override;
};

// The seconds of a time of day rounded to the nearest second, as a clock
// would carry them (59.5 becomes 0 of the next minute): 0 to 59.
int RoundedSeconds(const LocalTimeOfDay& time);

#endif  // ORVO_PC_CLOCK_H_
