#include "dos/dos_stamp.h"

namespace {

struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

DosStamp EncodeDosStamp(DosDate date, ClockTime time) {
  DosStamp stamp;
  stamp.date = static_cast<uint16_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day);
  stamp.time = static_cast<uint16_t>((time.hours << 11) | (time.minutes << 5) | (time.seconds / 2));
  return stamp;
}

}  // namespace

DosStamp DosStampFromTime(time_t when) {
  const DosStamp first = EncodeDosStamp({1, 1, 1980}, {0, 0, 0});
  const DosStamp last = EncodeDosStamp({12, 31, 2107}, {23, 59, 58});
  struct tm local;
  // Only times whose year overflows the host's calendar fail, far before or after.
  if (localtime_r(&when, &local) == nullptr) return when < 0 ? first : last;
  int year = local.tm_year + 1900;
  if (year < 1980) return first;
  if (year > 2107) return last;
  // A leap second (60) still fits the 5-bit field as 30.
  return EncodeDosStamp({local.tm_mon + 1, local.tm_mday, year},
                        {local.tm_hour, local.tm_min, local.tm_sec});
}

DosDate DecodeDosDate(uint16_t date) {
  return {(date >> 5) & 0x0F, date & 0x1F, ((date >> 9) & 0x7F) + 1980};
}
