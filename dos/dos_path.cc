#include "dos/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <span>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string_view> SplitDosComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool EntryExists(const std::string& hostPath, struct stat* info) {
  return stat(hostPath.c_str(), info) == 0;
}

struct Match {
  std::string name;  // host spelling
  mode_t mode = 0;   // its type and permissions
};

// The host spelling of `component` inside `hostDir`: the exact name when it
// exists, else the first entry (in byte order) equal to it ignoring case.
std::optional<Match> MatchComponent(const std::string& hostDir, std::string_view component) {
  struct stat info;
  if (EntryExists(JoinHostPath(hostDir, component), &info)) {
    return Match{std::string(component), info.st_mode};
  }
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (EqualsIgnoringCase(name, component) && (!best || name < *best)) best = std::string(name);
  }
  closedir(dir);
  if (!best || !EntryExists(JoinHostPath(hostDir, *best), &info)) return std::nullopt;
  return Match{*best, info.st_mode};
}

bool IsHostDirectory(const std::string& hostPath) {
  struct stat info;
  return EntryExists(hostPath, &info) && S_ISDIR(info.st_mode);
}

// The folders `parts` below `dir` as spelled, when the host finds them all
// so with one look: the folder the walk would reach one folder at a time,
// since it takes a folder's exact spelling first. The usual name has only
// such folders; one with "." or "..", an empty part or a spelling of
// another case takes the walk (a look at the whole path instead of one at
// each folder saved a one-item run 33 of its 95 looks at paths).
bool ExactFolders(const std::string& dir, std::span<const std::string_view> parts,
                  std::vector<std::string>* components) {
  if (parts.empty()) return false;
  std::string path = dir;
  for (std::string_view part : parts) {
    if (part.empty() || part == "." || part == "..") return false;
    path = JoinHostPath(path, part);
  }
  if (!IsHostDirectory(path)) return false;
  components->insert(components->end(), parts.begin(), parts.end());
  return true;
}

}  // namespace

int DriveIndex(char letter) {
  char upper = AsciiUpper(letter);
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

std::string_view CutDosName(std::string_view name, size_t limit) {
  size_t zero = name.find('\0');
  if (zero != std::string_view::npos) name = name.substr(0, zero);
  return name.substr(0, std::min(name.size(), limit));
}

bool FitsDosName(std::string_view name) { return CutDosName(name, kDosNameLimit) == name; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::vector<std::string> SplitHostPath(std::string_view hostPath) {
  std::vector<std::string> components;
  size_t start = 0;
  for (size_t i = 0; i <= hostPath.size(); ++i) {
    if (i == hostPath.size() || hostPath[i] == '/') {
      if (i > start) components.emplace_back(hostPath.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

std::string JoinHostPath(std::string_view dir, std::string_view component) {
  std::string joined(dir);
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += component;
  return joined;
}

std::string HostPathOf(const DosDrive& drive, const std::vector<std::string>& components) {
  std::string path = drive.hostRoot.empty() ? "/" : drive.hostRoot;
  for (const std::string& component : components) path = JoinHostPath(path, component);
  return path;
}

DosStatus ResolveDosName(const Dos& dos, std::string_view name, ResolvedName* out) {
  int drive = dos.currentDrive;
  if (name.size() >= 2 && name[1] == ':') {
    drive = DriveIndex(name[0]);
    name.remove_prefix(2);
  }
  if (drive < 0 || !dos.drives[drive]) return kDosPathNotFound;
  const DosDrive& table = *dos.drives[drive];

  ResolvedName result;
  result.drive = drive;
  if (name.empty() || !IsSeparator(name.front())) result.dirComponents = table.currentDir;
  std::vector<std::string_view> parts = SplitDosComponents(name);
  if (!name.empty() && IsSeparator(name.front())) parts.erase(parts.begin());

  // Every part but the last must be a directory that exists.
  const std::span<const std::string_view> folders(parts.data(),
                                                  parts.empty() ? 0 : parts.size() - 1);
  const bool exact =
      ExactFolders(HostPathOf(table, result.dirComponents), folders, &result.dirComponents);
  bool dirChecked = exact;
  for (size_t i = 0; !exact && i + 1 < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!result.dirComponents.empty()) result.dirComponents.pop_back();
      dirChecked = false;
      continue;
    }
    std::string dir = HostPathOf(table, result.dirComponents);
    std::optional<Match> match = MatchComponent(dir, part);
    if (!match || !S_ISDIR(match->mode)) return kDosPathNotFound;
    result.dirComponents.push_back(match->name);
    dirChecked = true;
  }

  std::string_view leaf = parts.empty() ? std::string_view() : parts.back();
  if (leaf == "..") {
    if (!result.dirComponents.empty()) result.dirComponents.pop_back();
    leaf = {};
  } else if (leaf == ".") {
    leaf = {};
  }
  result.hostDir = HostPathOf(table, result.dirComponents);
  // The root or current directory a name starts from may be gone.
  if (!dirChecked && !IsHostDirectory(result.hostDir)) return kDosPathNotFound;
  if (leaf.empty()) {
    result.isDirectory = true;
    result.leafFound = true;
    result.hostPath = result.hostDir;
  } else {
    std::optional<Match> match = MatchComponent(result.hostDir, leaf);
    result.leafFound = match.has_value();
    result.leaf = match ? match->name : std::string(leaf);
    result.leafMode = match ? match->mode : 0;
    result.hostPath = JoinHostPath(result.hostDir, result.leaf);
    result.isDirectory = result.leafFound && S_ISDIR(result.leafMode);
  }
  *out = std::move(result);
  return 0;
}

std::string DosHostName(const Dos& dos, std::string_view name) {
  // A name the services would cut is shown whole, as given.
  if (!FitsDosName(name)) return std::string(name);
  ResolvedName resolved;
  if (ResolveDosName(dos, name, &resolved) == 0) return resolved.hostPath;
  int drive = dos.currentDrive;
  if (name.size() >= 2 && name[1] == ':') {
    drive = DriveIndex(name[0]);
    name.remove_prefix(2);
  }
  if (drive < 0 || !dos.drives[drive]) return std::string(name);
  const DosDrive& table = *dos.drives[drive];
  const bool fromRoot = !name.empty() && IsSeparator(name.front());
  std::string host = HostPathOf(table, fromRoot ? std::vector<std::string>{} : table.currentDir);
  for (std::string_view part : SplitDosComponents(name)) {
    if (!part.empty()) host = JoinHostPath(host, part);
  }
  return host;
}
