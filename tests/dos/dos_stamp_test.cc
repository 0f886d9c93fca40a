// DOS date stamps from host times.
#include "dos/dos_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"

namespace {

// Checks the packing of host times into DOS date and time words and the unpacking of the date. The
// first and last stamps that can be expressed are the values that times outside 1980 to 2107 are
// clamped to. Expected words are written out as numbers, so packing and decoding are each held to
// fixed values and not to one another. Local time matters throughout, so one test sets its own
// time zone and puts the old one back.
constexpr DosStamp kFirstStamp = {0x0021, 0x0000};  // 1 January 1980 00:00:00
constexpr DosStamp kLastStamp = {0xFF9F, 0xBF7D};   // 31 December 2107 23:59:58

struct StampCase {
  time_t when;
  DosStamp stamp;
};

TEST(DosStampTest, PacksLocalTimeRoundingSecondsDownAndClampingYears) {
  // The date is (year - 1980) * 512 + month * 32 + day: 5 March 1990 gives 5120 + 96 + 5 = 0x1465.
  // The time is hour * 2048 + minute * 32 + seconds / 2, so 14:30:17 and 14:30:16 both give
  // 0x73C8.
  const StampCase cases[] = {
      {LocalTime(1980, 1, 1, 0, 0, 0), kFirstStamp},
      {LocalTime(1990, 3, 5, 14, 30, 17), {0x1465, 0x73C8}},
      {LocalTime(1990, 3, 5, 14, 30, 16), {0x1465, 0x73C8}},
      {LocalTime(2000, 2, 29, 23, 59, 59), {0x285D, 0xBF7D}},
      {LocalTime(2107, 12, 31, 23, 59, 59), kLastStamp},
      {LocalTime(1979, 12, 31, 23, 59, 59), kFirstStamp},
      {0, kFirstStamp},
      {LocalTime(1900, 6, 1, 12, 0, 0), kFirstStamp},
      {LocalTime(2108, 1, 1, 0, 0, 0), kLastStamp},
      {LocalTime(3000, 6, 1, 12, 0, 0), kLastStamp},
      {std::numeric_limits<time_t>::max(), kLastStamp},
      {std::numeric_limits<time_t>::min(), kFirstStamp},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.when);
    DosStamp stamp = DosStampFromTime(c.when);
    EXPECT_EQ(stamp.date, c.stamp.date);
    EXPECT_EQ(stamp.time, c.stamp.time);
  }
}

TEST(DosStampTest, DecodesTheDate) {
  // DosDate lists the month first, so {3, 5, 1990} is 5 March.
  const std::pair<DosStamp, DosDate> cases[] = {
      {kFirstStamp, {1, 1, 1980}},
      {{0x1465, 0x73C8}, {3, 5, 1990}},
      {{0x285D, 0xBF7D}, {2, 29, 2000}},
      {kLastStamp, {12, 31, 2107}},
  };
  for (const auto& [stamp, wanted] : cases) {
    SCOPED_TRACE(stamp.date);
    const DosDate date = DecodeDosDate(stamp.date);
    EXPECT_EQ(date.month, wanted.month);
    EXPECT_EQ(date.day, wanted.day);
    EXPECT_EQ(date.year, wanted.year);
  }
}

// Makes a time zone with summer time the process's local time for one test.
class SummerTimeZone {
 public:
  SummerTimeZone() {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (saved != nullptr) saved_ = saved;
    hadZone_ = saved != nullptr;
    EXPECT_EQ(setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1), 0);  // a rule, no zone files needed
    tzset();
  }
  ~SummerTimeZone() {
    if (hadZone_) {
      EXPECT_EQ(setenv("TZ", saved_.c_str(), 1), 0);
    } else {
      EXPECT_EQ(unsetenv("TZ"), 0);
    }
    tzset();
  }

 private:
  std::string saved_;
  // Tells an unset TZ from one set to an empty string, so the destructor knows whether to set or
  // unset it.
  bool hadZone_ = false;
};

TEST(DosStampTest, StampsAreLocalTimeInSummerAndWinter) {
  // Noon falls at different UTC hours in the two rows, yet both must give 0x6000 (12 * 2048); a
  // fixed offset would miss one of them.
  SummerTimeZone zone;
  // 12:00 local on 15 January (11:00 UTC) and 15 July 2021 (10:00 UTC).
  const StampCase cases[] = {
      {1610708400, {0x522F, 0x6000}},
      {1626343200, {0x52EF, 0x6000}},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.when);
    const DosStamp stamp = DosStampFromTime(c.when);
    EXPECT_EQ(stamp.date, c.stamp.date);
    EXPECT_EQ(stamp.time, c.stamp.time);
  }
}

}  // namespace
