#include "editor/qualify_name.h"

#include "dos/dos_dir.h"
#include "dos/dos_path.h"

namespace {

// The wildcards too: a file named by one cannot be created, and on the host
// it would be made under that very name.
bool IsInvalidChar(unsigned char c) {
  if (c <= 32 || c == 127 || (c >= 156 && c <= 159) || c >= 166) return true;
  return std::string_view("+,[]|;<=>\"*?").find(static_cast<char>(c)) != std::string_view::npos;
}

void UpperCase(std::string& text) {
  for (char& c : text) c = AsciiUpper(c);
}

// Turns "/" into "\"; false when a character is invalid. Letters keep their
// case until the end, so the directories are tested as typed.
bool CanonicalChars(std::string& name) {
  for (char& c : name) {
    if (IsInvalidChar(static_cast<unsigned char>(c))) return false;
    if (c == '/') c = '\\';
  }
  return true;
}

std::string CleanExtension(std::string extension) {
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  extension = extension.substr(0, 3);
  UpperCase(extension);
  return extension;
}

// The current directory of `drive`, selecting it for the moment if needed.
std::string CurrentDirOf(Dos& dos, char drive) {
  const char current = DosGetDrive(dos);
  if (drive != current) DosSetDrive(dos, std::string(1, drive));
  std::string dir = DosGetDir(dos);
  if (drive != current) DosSetDrive(dos, std::string(1, current));
  return dir;
}

// A directory named by the full specification (its final "\" left off).
bool DirectoryExists(Dos& dos, const std::string& fullSpec) {
  return DosDirExists(dos, fullSpec.substr(0, fullSpec.size() - 1));
}

// Steps into the directory parts of `rest` up to its last "\". False on an
// empty part or ".." at the root.
bool WalkDirectories(std::string& rest, std::string& full) {
  size_t slash;
  while ((slash = rest.find('\\')) != std::string::npos) {
    if (slash == 0) return false;
    const std::string part = rest.substr(0, slash);
    rest.erase(0, slash + 1);
    if (part == "..") {
      if (full.size() <= 3) return false;
      full.pop_back();
      while (full.back() != '\\') full.pop_back();
    } else if (part != ".") {
      full += part + "\\";
    }
  }
  return true;
}

void TestDirectory(Dos& dos, FileSpecCheck& check) {
  if (check.result == kSpecValid && check.fullSpec.size() > 3 &&
      !DirectoryExists(dos, check.fullSpec)) {
    check.result = kSpecNoDirectory;
  }
}

// The drive the name holds (or the current one); the rest after it.
bool TakeDrive(Dos& dos, std::string& rest, char* drive, FileSpecCheck& check) {
  *drive = DosGetDrive(dos);
  const size_t colon = rest.find(':');
  if (colon == std::string::npos) return true;
  if (colon != 1) return false;
  const char named = AsciiUpper(rest[0]);
  rest.erase(0, 2);
  if (named != *drive) {
    const char previous = *drive;
    DosSetDrive(dos, std::string(1, named));
    if (DosGetDrive(dos) == named) {
      DosSetDrive(dos, std::string(1, previous));
    } else {
      check.result = kSpecNoDrive;
    }
  }
  *drive = named;
  return rest.find(':') == std::string::npos;
}

// The file part, whole. A "." among the three characters after the first
// "." makes the name invalid.
void AppendFilePart(Dos& dos, const std::string& rest, const std::string& extension,
                    FileSpecCheck& check) {
  const size_t dot = rest.find('.');
  if (dot != std::string::npos) {
    if (rest.substr(dot + 1, 3).find('.') != std::string::npos) {
      check.result = kSpecInvalid;
      return;
    }
    TestDirectory(dos, check);
    check.fullSpec += rest;
    return;
  }
  if (check.result == kSpecValid && DosDirExists(dos, check.fullSpec + rest)) {
    check.fullSpec += rest + "\\*.*";
    return;
  }
  TestDirectory(dos, check);
  check.fullSpec += rest + "." + extension;
}

// The check on the name as typed; the full specification in its case.
FileSpecCheck CheckAsTyped(Dos& dos, const std::string& name, const std::string& defaultExtension) {
  FileSpecCheck check;
  std::string rest = name.substr(0, name.find('\0'));
  if (name.empty() || rest.empty() || !CanonicalChars(rest)) return {kSpecInvalid, {}};
  const std::string extension = CleanExtension(defaultExtension);

  char drive = 0;
  if (!TakeDrive(dos, rest, &drive, check)) return {kSpecInvalid, check.fullSpec};
  check.fullSpec = std::string(1, drive) + ":\\";
  if (!rest.empty() && rest.front() == '\\') {
    rest.erase(0, 1);
  } else {
    const std::string dir = CurrentDirOf(dos, drive);
    if (!dir.empty()) check.fullSpec += dir + "\\";
  }

  for (;;) {
    if (!WalkDirectories(rest, check.fullSpec)) {
      check.result = kSpecInvalid;
      return check;
    }
    if (rest != ".." && rest != ".") break;
    rest += "\\";
  }
  if (rest.empty()) {
    TestDirectory(dos, check);
    if (check.result == kSpecValid) check.fullSpec += "*.*";
    return check;
  }
  if (rest.front() == '.') {
    check.result = kSpecInvalid;
    return check;
  }
  AppendFilePart(dos, rest, extension, check);
  return check;
}

}  // namespace

FileSpecCheck CheckFileSpec(Dos& dos, const std::string& name,
                            const std::string& defaultExtension) {
  FileSpecCheck check = CheckAsTyped(dos, name, defaultExtension);
  UpperCase(check.fullSpec);
  return check;
}
