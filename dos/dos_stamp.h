// DOS date stamps: the local date of a file's last change packed into a
// word (year-1980 in bits 9-15, month 5-8, day 0-4), the date a bulletin
// shows, and the time word beside it (hours 11-15, minutes 5-10, seconds/2
// 0-4).
#ifndef ORVO_DOS_DOS_STAMP_H_
#define ORVO_DOS_DOS_STAMP_H_

#include <cstdint>
#include <ctime>

struct DosStamp {
  uint16_t date = 0;
  uint16_t time = 0;
};

struct DosDate {
  int month = 0;
  int day = 0;
  int year = 0;
};

// Seconds round down to even; times before 1980 or after 2107 are clamped to
// the first or last stamp DOS can hold.
DosStamp DosStampFromTime(time_t when);

DosDate DecodeDosDate(uint16_t date);

#endif  // ORVO_DOS_DOS_STAMP_H_
