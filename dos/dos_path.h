// DOS names onto host paths.
//
// A DOS name is an optional drive ("C:"), then components separated by "\" or
// "/". A name with a leading separator starts at the drive's root, any other
// at the drive's current directory. "." and ".." work and never climb above
// the root. Each component is matched against the host directory's entries
// without regard to letter case, an exact match first, so "C:\ORVO\ORVO.CFG"
// finds "/orvo/orvo.cfg".
#ifndef ORVO_DOS_DOS_PATH_H_
#define ORVO_DOS_DOS_PATH_H_

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"

// 0 for A to 25 for Z (either case); -1 for anything else.
int DriveIndex(char letter);

// The name as DOS sees it: cut at the first zero byte and after `limit` bytes.
std::string_view CutDosName(std::string_view name, size_t limit);

// True when the services take the name whole: no zero byte and at most
// kDosNameLimit bytes. Acting on a longer name would act on the shorter name
// it is cut to.
bool FitsDosName(std::string_view name);

// A-Z for a-z, every other byte as it is: the only letter case DOS folds,
// and the one fold the programs use.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Equal when equal after folding a-z to A-Z (no other bytes fold).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The components of an absolute host path ("/work/x" -> {"work", "x"}).
std::vector<std::string> SplitHostPath(std::string_view hostPath);

struct ResolvedName {
  int drive = 0;
  std::vector<std::string> dirComponents;  // host-spelled, below the drive root
  std::string leaf;                        // last component: host spelling if found, else as given
  bool leafFound = false;                  // the leaf names an existing entry
  unsigned leafMode = 0;                   // the found leaf's type and permissions (st_mode)
  bool isDirectory = false;                // the whole name denotes a directory (leaf may be empty)
  std::string hostPath;                    // full host path of the name
  std::string hostDir;                     // full host path of the directory holding the leaf
};

// Resolves every directory component of `name` (already cut). Status 3 when the
// drive does not exist or a directory component is missing or not a directory.
DosStatus ResolveDosName(const Dos& dos, std::string_view name, ResolvedName* out);

// The host's name for DOS name `name`, for messages: as resolved where its
// folders exist, else the name as given with "/" separators, from the
// drive's root or current directory; a name too long to take whole, as given.
std::string DosHostName(const Dos& dos, std::string_view name);

// Joins a host directory and a component with exactly one "/" between them.
std::string JoinHostPath(std::string_view dir, std::string_view component);

// The host path of a drive's root plus components.
std::string HostPathOf(const DosDrive& drive, const std::vector<std::string>& components);

#endif  // ORVO_DOS_DOS_PATH_H_
