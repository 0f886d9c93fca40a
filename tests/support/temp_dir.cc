#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "orvo-test.XXXXXX").string();
  // Without a folder of its own a test would work on the working folder.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only files and folders must become writable again to go.
  for (auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string TempDir::Path(std::string_view relative) const {
  return (fs::path(path_) / relative).string();
}

void TempDir::Write(std::string_view relative, std::string_view bytes) const {
  fs::path file = Path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  EXPECT_TRUE(out) << "cannot write " << file;
}

std::string TempDir::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDir::Exists(std::string_view relative) const { return fs::exists(Path(relative)); }

void TempDir::MakeDir(std::string_view relative) const { fs::create_directories(Path(relative)); }

void TempDir::SetModified(std::string_view relative, time_t when) const {
  struct utimbuf times = {when, when};
  EXPECT_EQ(utime(Path(relative).c_str(), &times), 0) << relative << ": " << std::strerror(errno);
}

void TempDir::SetModified(std::string_view relative, timespec when) const {
  const timespec times[2] = {when, when};
  EXPECT_EQ(utimensat(AT_FDCWD, Path(relative).c_str(), times, 0), 0)
      << relative << ": " << std::strerror(errno);
}

void TempDir::SetReadOnly(std::string_view relative) const {
  EXPECT_EQ(chmod(Path(relative).c_str(), 0444), 0) << relative << ": " << std::strerror(errno);
}

time_t LocalTime(int year, int month, int day, int hours, int minutes, int seconds) {
  struct tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hours;
  local.tm_min = minutes;
  local.tm_sec = seconds;
  local.tm_isdst = -1;
  return mktime(&local);
}

std::string LongNameOf(const std::string& dir, size_t length) {
  std::string name = dir + "/";
  while (name.size() + 2 <= length) name += "./";
  if (name.size() < length) name += '/';
  return name;
}
