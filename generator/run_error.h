// How a run or a check ends. The values are orvo's exit statuses, which
// sysops' scripts test for, so they never change.
#ifndef ORVO_GENERATOR_RUN_ERROR_H_
#define ORVO_GENERATOR_RUN_ERROR_H_

enum class RunError {
  kNone = 0,
  kNoSettingsName = 1,        // no settings file named on the command line
  kSettingsOpenFailed = 2,    // the settings file cannot be opened
  kSettingsReadFailed = 3,    // nor read
  kNoNewsItems = 4,           // no news item matches the input path and extension
  kSettingsDamaged = 5,       // incomplete, out of range, or one file for both bulletins
  kSettingsReadShort = 6,     // the settings file was read short
  kItemDeleteFailed = 7,      // an old news item cannot be deleted
  kItemOpenFailed = 8,        // a news item cannot be opened
  kItemTooLarge = 9,          // more than 15,000 bytes
  kItemReadFailed = 10,       // a news item cannot be read
  kHeadlineTooLong = 11,      // more than 30 columns
  kNoHeadline = 12,           // an empty item, or one starting with an empty line
  kBodyLineTooLong = 13,      // more than 63 columns
  kAnsiCreateFailed = 14,     // the colour bulletin file cannot be created
  kAsciiCreateFailed = 15,    // the plain bulletin file cannot be created
  kOldOutputNotDeleted = 16,  // raised by no stage; its report lines stay in the failure table
  kMastheadCopyFailed = 17,   // a masthead cannot be copied into its bulletin file
  kAnsiWriteFailed = 18,      // writing, flushing or renaming the colour file failed
  kAsciiWriteFailed = 19,     // the same for the plain file
  kExtraCreateFailed = 20,    // a file --also names cannot be created
  kExtraWriteFailed = 21,     // writing, flushing or renaming a file --also names failed
  kSettingsStillLocked = 22,  // the settings file's lock not got within --lock-wait
  kOutOfMemory = 23,          // memory ran out (an allocation failed anywhere in the run)
};

#endif  // ORVO_GENERATOR_RUN_ERROR_H_
