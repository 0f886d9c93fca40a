// Resolves DOS names over a small fixed folder tree and matches wildcard
// patterns, and aborts when a result breaks what the DOS layer promises: a
// name never leads out of its drive's root, ".." stops at the root, a found
// leaf exists and is spelled like the name (an exact match first, else the
// first in byte order), letter case never changes what is found, and the
// wildcard matcher agrees with the name comparison.
//
// The input is a control byte (bit 0: the current drive, C: or D:; bits 1-2:
// the drive's current directory; bits 3-7: a limit to cut the name at), then
// the name, a line feed and the pattern. Without a line feed the name is the
// pattern as well.
#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/dos_wildcard.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// The scratch tree. No folder shares its name, but for letter case, with
// another entry of its directory; the files MIXED.TXT, Mixed.Txt and
// mixed.txt do.
const char* const kFolders[] = {"Sub", "Sub/Deeper", "other"};
const char* const kFiles[] = {
    "ORVO.CFG",         "news.txt",         "MIXED.TXT",
    "Mixed.Txt",        "mixed.txt",        "plain",
    ".hidden",          "Sub/Item.TXT",     "Sub/readme",
    "Sub/ITEM.txt.bak", "Sub/Deeper/a.b.c", "other/sp ace",
};

std::string scratchRoot;

void RemoveScratch() {
  nftw(
      scratchRoot.c_str(),
      [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

// Makes the tree once, under /dev/shm where there is one.
const std::string& ScratchRoot() {
  if (!scratchRoot.empty()) return scratchRoot;
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/fuzz_dos_names.XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "cannot make the scratch folder");
  char real[PATH_MAX];
  Check(realpath(pattern.c_str(), real) != nullptr, "cannot resolve the scratch folder");
  scratchRoot = real;
  std::atexit(RemoveScratch);
  for (const char* folder : kFolders) {
    Check(mkdir((scratchRoot + "/" + folder).c_str(), 0755) == 0, "cannot make a folder");
  }
  for (const char* file : kFiles) {
    FILE* f = std::fopen((scratchRoot + "/" + file).c_str(), "w");
    Check(f != nullptr && std::fclose(f) == 0, "cannot make a file");
  }
  return scratchRoot;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Swaps the case of a-z and A-Z.
std::string SwapCase(std::string_view text) {
  std::string swapped(text);
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 32);
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
  }
  return swapped;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != text.npos; }

bool Within(const std::string& path, const std::string& root) {
  return path == root || (path.starts_with(root) && path[root.size()] == '/');
}

struct Outcome {
  DosStatus status;
  ResolvedName name;
};

Outcome Resolve(const Dos& dos, std::string_view name) {
  Outcome outcome;
  outcome.status = ResolveDosName(dos, name, &outcome.name);
  return outcome;
}

bool Same(const Outcome& a, const Outcome& b) {
  if (a.status != b.status) return false;
  if (a.status != 0) return true;
  const ResolvedName &x = a.name, &y = b.name;
  return x.drive == y.drive && x.dirComponents == y.dirComponents && x.leaf == y.leaf &&
         x.leafFound == y.leafFound && x.leafMode == y.leafMode && x.isDirectory == y.isDirectory &&
         x.hostPath == y.hostPath && x.hostDir == y.hostDir;
}

// The drive a name names (or the current one), -1 for none, and the rest.
int DriveOf(const Dos& dos, std::string_view name, std::string_view* rest) {
  *rest = name;
  if (name.size() < 2 || name[1] != ':') return dos.currentDrive;
  rest->remove_prefix(2);
  return DriveIndex(name[0]);
}

// Checks one successful resolution of `name`, which names drive `drive`.
void CheckResolved(const Dos& dos, int drive, std::string_view rest, const ResolvedName& r) {
  Check(r.drive == drive, "resolved onto another drive");
  const DosDrive& table = *dos.drives[drive];
  for (const std::string& component : r.dirComponents) {
    Check(!component.empty() && component != "." && component != ".." &&
              component.find('/') == component.npos,
          "a folder component that is no folder name");
  }
  Check(r.hostDir == HostPathOf(table, r.dirComponents), "host folder differs from its components");
  char real[PATH_MAX];
  Check(realpath(r.hostDir.c_str(), real) != nullptr, "host folder does not exist");
  Check(Within(real, table.hostRoot), "host folder outside the drive's root");
  struct stat info;
  Check(stat(r.hostDir.c_str(), &info) == 0 && S_ISDIR(info.st_mode), "host folder is no folder");

  // The leaf as given: the last component, "." and ".." standing for none.
  std::string_view given = rest.substr(rest.find_last_of("\\/") + 1);
  if (given == "." || given == "..") given = {};
  if (given.empty()) {
    Check(r.leaf.empty() && r.leafFound && r.isDirectory && r.hostPath == r.hostDir,
          "a name without a leaf is not its folder");
    return;
  }
  Check(r.hostPath == JoinHostPath(r.hostDir, r.leaf), "host path is not folder and leaf");
  const bool exists = stat(r.hostPath.c_str(), &info) == 0;
  Check(r.leafFound == exists, "leaf found differs from the leaf existing");
  Check(!r.leafFound || (r.leafMode == info.st_mode), "leaf mode is not the entry's");
  Check(r.isDirectory == (exists && S_ISDIR(info.st_mode)), "directory flag is not the entry's");
  if (!r.leafFound) {
    Check(r.leaf == given, "a leaf not found is not spelled as given");
    return;
  }
  Check(EqualsIgnoringCase(r.leaf, given), "found leaf differs from the name");
  if (r.leaf == given) return;
  // Another spelling: no exact one exists and no case variant sorts first.
  Check(stat(JoinHostPath(r.hostDir, given).c_str(), &info) != 0, "exact leaf passed over");
  DIR* dir = opendir(r.hostDir.c_str());
  Check(dir != nullptr, "cannot list the host folder");
  while (const dirent* entry = readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    Check(!EqualsIgnoringCase(entryName, given) || entryName >= r.leaf,
          "found leaf is not the first case variant");
  }
  closedir(dir);
}

void CheckName(const Dos& dos, std::string_view name) {
  const Outcome outcome = Resolve(dos, name);
  std::string_view rest;
  const int drive = DriveOf(dos, name, &rest);
  const bool driveExists = drive >= 0 && dos.drives[drive];
  Check(driveExists || outcome.status == kDosPathNotFound, "resolved on a missing drive");
  Check(outcome.status == 0 || outcome.status == kDosPathNotFound, "unknown status");
  if (outcome.status == 0) CheckResolved(dos, drive, rest, outcome.name);

  // From the root, ".." stays there; from the current directory, enough
  // ".." lead to the root and no further. (Without a drive, "\" and a body
  // beginning with ":" would read as a drive.)
  const std::string prefix(name.substr(0, name.size() - rest.size()));
  std::string_view body = rest;
  while (!body.empty() && IsSeparator(body.front())) body.remove_prefix(1);
  if (!prefix.empty() || !body.starts_with(':')) {
    const Outcome fromRoot = Resolve(dos, prefix + "\\" + std::string(body));
    if (!rest.empty() && IsSeparator(rest.front())) {
      Check(Same(outcome, fromRoot), "extra separators at the start changed the name");
    }
    Check(Same(fromRoot, Resolve(dos, prefix + "\\..\\" + std::string(body))),
          "\"..\" climbed above the root");
    if (driveExists) {
      std::string up = prefix;
      for (size_t i = 0; i <= dos.drives[drive]->currentDir.size(); ++i) up += "..\\";
      Check(Same(fromRoot, Resolve(dos, up + std::string(body))),
            "\"..\" from the current directory did not stop at the root");
    }
  }

  // Letter case finds the same entries, though a case variant may be spelled
  // otherwise.
  const Outcome swapped = Resolve(dos, SwapCase(name));
  Check(swapped.status == outcome.status, "letter case changed the status");
  if (outcome.status == 0) {
    const ResolvedName &x = outcome.name, &y = swapped.name;
    Check(x.dirComponents == y.dirComponents && x.leafFound == y.leafFound &&
              x.isDirectory == y.isDirectory && EqualsIgnoringCase(x.hostPath, y.hostPath),
          "letter case changed what was found");
  }
}

void CheckHostName(const Dos& dos, std::string_view name) {
  const std::string host = DosHostName(dos, name);
  if (!FitsDosName(name)) {
    Check(host == name, "a name too long for the services not shown as given");
    return;
  }
  const Outcome outcome = Resolve(dos, name);
  if (outcome.status == 0) {
    Check(host == outcome.name.hostPath, "host name differs from the resolved path");
    return;
  }
  std::string_view rest;
  const int drive = DriveOf(dos, name, &rest);
  if (drive >= 0 && dos.drives[drive]) {
    Check(host.starts_with(dos.drives[drive]->hostRoot), "host name outside the drive's root");
  }
}

void CheckCut(std::string_view name, size_t limit) {
  const std::string_view cut = CutDosName(name, limit);
  Check(name.starts_with(cut) && cut.size() <= limit, "cut name is no prefix within the limit");
  Check(cut.find('\0') == cut.npos, "zero byte kept in a cut name");
  const bool whole = name.find('\0') == name.npos && name.size() <= limit;
  Check(whole == (cut == name), "name cut when it fits, or whole when it does not");
  Check(FitsDosName(name) == (CutDosName(name, kDosNameLimit) == name), "fits and cut disagree");
}

void CheckMatch(std::string_view pattern, std::string_view name) {
  const bool equal = EqualsIgnoringCase(pattern, name);
  Check(equal == EqualsIgnoringCase(name, pattern), "case-blind comparison not symmetric");
  Check(EqualsIgnoringCase(name, SwapCase(name)), "a name differs from its case swapped");
  Check(DosWildcardMatch(name, name) && DosWildcardMatch(name, SwapCase(name)),
        "a name does not match itself");
  Check(DosWildcardMatch("*.*", name), "*.* passed a name over");
  const size_t dot = name.rfind('.');
  const bool noExtension = dot == name.npos || dot + 1 == name.size();
  Check(DosWildcardMatch("*", name) == noExtension, "* is not names without an extension");
  Check(DosWildcardMatch("*.", name) == noExtension, "*. is not names without an extension");

  const bool matches = DosWildcardMatch(pattern, name);
  if (equal) Check(matches, "an equal name does not match");
  if (!HasWildcard(pattern) && matches) {
    Check(equal || EqualsIgnoringCase(std::string(pattern) + ".", name) ||
              EqualsIgnoringCase(pattern, std::string(name) + "."),
          "a pattern without wildcards matched another name");
  }
  if (matches) {
    // Any character but the dot and "*" may become "?" and still match.
    std::string wider(pattern);
    for (char& c : wider) {
      if (c != '.' && c != '*') c = '?';
    }
    Check(DosWildcardMatch(wider, name), "a wider pattern matches less");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1024) return 0;
  const std::string& root = ScratchRoot();
  static const Dos base = [&] {
    Dos dos = MakeHostDos();
    DosMapDrive(dos, 'C', root);
    DosMapDrive(dos, 'D', root + "/Sub");
    return dos;
  }();
  static const std::vector<std::string> kCurrentDirs[2][4] = {
      {{}, {"Sub"}, {"Sub", "Deeper"}, {"other"}},
      {{}, {"Deeper"}, {}, {"Deeper"}},
  };

  const uint8_t control = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t feed = input.find('\n');
  const std::string_view name = input.substr(0, feed);
  const std::string_view pattern = feed == input.npos ? name : input.substr(feed + 1);

  Dos dos = base;
  dos.currentDrive = 2 + (control & 1);
  dos.drives[dos.currentDrive]->currentDir = kCurrentDirs[control & 1][(control >> 1) & 3];

  CheckCut(name, control >> 3);
  CheckName(dos, CutDosName(name, kDosNameLimit));
  CheckHostName(dos, name);
  CheckMatch(pattern, name);
  CheckMatch(pattern, CutDosName(name, kDosNameLimit));
  return 0;
}
