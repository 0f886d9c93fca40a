// Finding the news items, ordering them newest first by their modification
// times, and deleting the oldest beyond the configured count (once the
// bulletins are in place, so a failed run deletes nothing).
#ifndef ORVO_GENERATOR_NEWS_DISCOVERY_H_
#define ORVO_GENERATOR_NEWS_DISCOVERY_H_

#include <string>

#include "dos/dos.h"
#include "dos/dos_stamp.h"
#include "generator/console.h"
#include "generator/run_state.h"

// The items' name pattern in the input folder: "*." + InputExtension.
std::string ItemPattern(const RunSettings& settings);
// "Dated MM-DD-YYYY".
std::string ItemDateLabel(DosDate date);

// Opens the news folder, lists and counts the items, and ranks them by
// modification time to the nanosecond, newest first, equal times by name in
// byte order; labels the first BulletinCount. kNoNewsItems when none match.
Failure FindNewsItems(NewsItems& news, const RunSettings& settings, Dos& dos, Console& console);

// Whether every item ranked after BulletinCount can be deleted, as far as
// the host tells beforehand; kItemDeleteFailed for the first that cannot.
// Nothing is deleted.
Failure CheckSurplusItems(const NewsItems& news, const RunSettings& settings, Dos& dos);

// Deletes the items ranked after BulletinCount; kItemDeleteFailed at the
// first that cannot be deleted (those before it stay deleted).
Failure DeleteSurplusItems(const NewsItems& news, const RunSettings& settings, Dos& dos,
                           Console& console);

#endif  // ORVO_GENERATOR_NEWS_DISCOVERY_H_
