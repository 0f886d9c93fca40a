// DOS date and time stamps, as numbers and on files.
#include "dos/dos_stamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "dos/dos_file.h"
#include "dos/dos_find.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr DosStamp kFirstStamp = {0x0021, 0x0000};  // 1 January 1980 00:00:00
constexpr DosStamp kLastStamp = {0xFF9F, 0xBF7D};   // 31 December 2107 23:59:58

struct StampCase {
  time_t when;
  DosStamp stamp;
};

TEST(DosStampTest, PacksLocalTimeRoundingSecondsDownAndClampingYears) {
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

TEST(DosStampTest, EncodeAndDecodeAreInverse) {
  struct Case {
    DosDate date;
    DosTime time;
  };
  const Case cases[] = {
      {{1, 1, 1980}, {0, 0, 0}},
      {{3, 5, 1990}, {14, 30, 16}},
      {{2, 29, 2000}, {23, 59, 58}},
      {{12, 31, 2107}, {23, 59, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
    DosStamp stamp = EncodeDosStamp(c.date, c.time);
    DosDate date = DecodeDosDate(stamp.date);
    DosTime time = DecodeDosTime(stamp.time);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(time.hours, c.time.hours);
    EXPECT_EQ(time.minutes, c.time.minutes);
    EXPECT_EQ(time.seconds, c.time.seconds);

    time_t when = TimeFromDosStamp(stamp);
    EXPECT_EQ(when, LocalTime(c.date.year, c.date.month, c.date.day, c.time.hours, c.time.minutes,
                              c.time.seconds));
    DosStamp back = DosStampFromTime(when);
    EXPECT_EQ(back.date, stamp.date);
    EXPECT_EQ(back.time, stamp.time);
  }
  // An odd second is stored as the even one before it.
  DosTime odd = DecodeDosTime(EncodeDosStamp({6, 7, 1995}, {8, 9, 11}).time);
  EXPECT_EQ(odd.seconds, 10);
}

// Makes a time zone with summer time the process's local time for one test.
class SummerTimeZone {
 public:
  SummerTimeZone() {
    const char* saved = std::getenv("TZ");
    if (saved != nullptr) saved_ = saved;
    hadZone_ = saved != nullptr;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // a rule, no zone files needed
    tzset();
  }
  ~SummerTimeZone() {
    if (hadZone_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

TEST(DosStampTest, StampsAreLocalTimeInSummerAndWinter) {
  SummerTimeZone zone;
  struct Case {
    DosDate date;
    DosTime time;
    time_t universal;  // seconds since 1970 in UTC
  };
  const Case cases[] = {
      {{1, 15, 2021}, {12, 0, 0}, 1610708400},  // 11:00 UTC
      {{7, 15, 2021}, {12, 0, 0}, 1626343200},  // 10:00 UTC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.month);
    DosStamp stamp = EncodeDosStamp(c.date, c.time);
    EXPECT_EQ(TimeFromDosStamp(stamp), c.universal);
    DosStamp back = DosStampFromTime(c.universal);
    EXPECT_EQ(back.date, stamp.date);
    EXPECT_EQ(back.time, stamp.time);
  }
}

class DosFileStampTest : public DosFixture {};

TEST_F(DosFileStampTest, SetStampReadsBackEverywhere) {
  dir.Write("item.txt", "item");
  dir.SetModified("item.txt", LocalTime(2020, 1, 2, 3, 4, 5));
  DosHandle handle = 0;
  ASSERT_EQ(DosOpen(dos, "D:\\ITEM.TXT", kDosRead, kDosShareCompatible, &handle), 0);
  DosStamp stamp;
  ASSERT_EQ(DosGetFileStamp(dos, handle, &stamp), 0);
  EXPECT_EQ(DecodeDosTime(stamp.time).seconds, 4);

  const DosStamp wanted = EncodeDosStamp({3, 5, 1990}, {14, 30, 16});
  EXPECT_EQ(DosSetFileStamp(dos, handle, wanted), 0);
  ASSERT_EQ(DosGetFileStamp(dos, handle, &stamp), 0);
  DosClose(dos, handle);
  EXPECT_EQ(stamp.date, wanted.date);
  EXPECT_EQ(stamp.time, wanted.time);

  struct stat info;
  ASSERT_EQ(stat(dir.Path("item.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, LocalTime(1990, 3, 5, 14, 30, 16));
  EXPECT_EQ(dir.Read("item.txt"), "item");

  ASSERT_EQ(DosFindFirst(dos, "D:\\*.TXT", 0), 0);
  DosDate date = FoundDate(dos);
  DosTime time = FoundTime(dos);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 5);
  EXPECT_EQ(date.year, 1990);
  EXPECT_EQ(time.hours, 14);
  EXPECT_EQ(time.minutes, 30);
  EXPECT_EQ(time.seconds, 16);
}

}  // namespace
