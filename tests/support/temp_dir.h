// A scratch folder for one test, removed with everything in it afterwards.
#ifndef ORVO_TESTS_SUPPORT_TEMP_DIR_H_
#define ORVO_TESTS_SUPPORT_TEMP_DIR_H_

#include <ctime>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Host path of `relative` inside the folder.
  std::string Path(std::string_view relative) const;
  // Creates sub-folders as needed and writes `bytes` to the file.
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  void MakeDir(std::string_view relative) const;
  void SetModified(std::string_view relative, time_t when) const;
  void SetModified(std::string_view relative, timespec when) const;  // to the nanosecond
  void SetReadOnly(std::string_view relative) const;

 private:
  std::string path_;
};

// `dir` and a "/" made exactly `length` bytes long with "./" steps (and one
// more "/" where needed): the same folder under a long name.
std::string LongNameOf(const std::string& dir, size_t length);

// Local time as a time_t.
time_t LocalTime(int year, int month, int day, int hours, int minutes, int seconds);

#endif  // ORVO_TESTS_SUPPORT_TEMP_DIR_H_
