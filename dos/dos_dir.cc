/*
 * Answers questions about files and directories by trying the real operation, opening a file or
 * changing directory, and then undoing it. Each drive keeps its own list of directory components,
 * and DosChangeDir replaces that list without switching the current drive. DosDirExists needs the
 * current drive to be mapped, while DosGetDir returns an empty text when it is not.
 */
#include "dos/dos_dir.h"

#include "dos/dos_file.h"
#include "dos/dos_path.h"

bool DosFileExists(Dos& dos, std::string_view name) {
  if (CutDosName(name, kDosNameLimit).empty()) return false;
  DosHandle handle = 0;
  if (DosOpen(dos, name, kDosRead, &handle) != 0) return false;
  DosClose(dos, handle);
  return true;
}

bool DosDirExists(Dos& dos, std::string_view path) {
  // A name the services would cut is never taken for another one.
  if (path.empty() || !FitsDosName(path)) return false;
  int savedDrive = dos.currentDrive;
  if (path.size() >= 3 && path[1] == ':') DosSetDrive(dos, path);
  // Read after the switch: for "D:\X" with D: mapped, it is D's directory that the trial changes
  // and that has to be put back.
  int drive = dos.currentDrive;
  std::vector<std::string> savedDir = dos.drives[drive]->currentDir;
  bool changed = DosChangeDir(dos, path) == 0;
  dos.drives[drive]->currentDir = savedDir;
  dos.currentDrive = savedDrive;
  return changed;
}

char DosGetDrive(const Dos& dos) { return static_cast<char>('A' + dos.currentDrive); }

void DosSetDrive(Dos& dos, std::string_view text) {
  if (text.empty()) return;
  int drive = DriveIndex(text.front());
  if (drive >= 0 && dos.drives[drive]) dos.currentDrive = drive;
}

std::string DosGetDir(const Dos& dos) {
  const std::optional<DosDrive>& drive = dos.drives[dos.currentDrive];
  if (!drive) return {};
  std::string dir;
  for (const std::string& component : drive->currentDir) {
    if (!dir.empty()) dir += '\\';
    dir += component;
  }
  return dir.size() > kDosNameLimit ? std::string() : dir;
}

DosStatus DosChangeDir(Dos& dos, std::string_view path) {
  path = CutDosName(path, kDosNameLimit);
  if (path.empty()) return kDosPathNotFound;
  ResolvedName resolved;
  DosStatus status = ResolveDosName(dos, path, &resolved);
  if (status != 0) return status;
  if (!resolved.isDirectory) return kDosPathNotFound;
  std::vector<std::string> components = resolved.dirComponents;
  // The resolver keeps the last component apart, and it may be empty. Nothing is stored before the
  // checks pass, so a failed change keeps the old directory.
  if (!resolved.leaf.empty()) components.push_back(resolved.leaf);
  dos.drives[resolved.drive]->currentDir = std::move(components);
  return 0;
}
