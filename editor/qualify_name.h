// Checking a file specification as the settings write it (a drive letter
// and "\" between names): its characters and form, its drive and its
// directory, and the fully qualified form (drive, ":\", the directory and
// the name in capitals). Names are taken whole, as the host's file system
// takes them, never cut to 8.3. The directories are tested as typed;
// wildcards are refused.
#ifndef ORVO_EDITOR_QUALIFY_NAME_H_
#define ORVO_EDITOR_QUALIFY_NAME_H_

#include <string>

#include "dos/dos.h"

inline constexpr int kSpecValid = 0;
inline constexpr int kSpecInvalid = -1;
inline constexpr int kSpecNoDrive = 1;
inline constexpr int kSpecNoDirectory = 2;

struct FileSpecCheck {
  int result = kSpecValid;
  std::string fullSpec;  // empty on some failures
};

// Changes the current drive only for a moment and always restores it.
FileSpecCheck CheckFileSpec(Dos& dos, const std::string& name, const std::string& defaultExtension);

#endif  // ORVO_EDITOR_QUALIFY_NAME_H_
