// Running the built orvo binary the way a board's script does, and writing
// the settings files it reads.
#ifndef ORVO_TESTS_SUPPORT_ORVO_RUNNER_H_
#define ORVO_TESTS_SUPPORT_ORVO_RUNNER_H_

#include <map>
#include <string>
#include <vector>

struct OrvoResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = -1;     // exit status, -1 when it did not exit normally
};

// Runs orvo with `arguments` in the working directory `dir`.
OrvoResult RunOrvoIn(const std::string& dir, const std::vector<std::string>& arguments);

// Starts orvo with `arguments` in `dir`, its output thrown away; returns the
// child's process id without waiting for it. A `user` id other than -1 runs
// it as that user (and group), which needs root.
int StartOrvoIn(const std::string& dir, const std::vector<std::string>& arguments, int user = -1);

// Waits for a child StartOrvoIn started; its exit status, -1 when it did
// not exit normally.
int WaitForOrvo(int pid);

// A settings file: the editor's defaults with the given lines replaced, each
// line ending in CR LF.
std::string SettingsFile(const std::map<int, std::string>& lines);

// SettingsFile() for a fixture's folders: items "*.TXT" in `inputPath`, the
// bulletins NEWS.ANS and NEWS.ASC in `outputPath`, the Standard layout;
// `lines` overrides any of them.
std::string FixtureSettingsFile(std::map<int, std::string> lines, const std::string& inputPath,
                                const std::string& outputPath);

// What orvo prints before and after the work of a successful run.
std::string OrvoBanner();
std::string OrvoSuccessEnding();
// The error report for `message` (the lines after "Error decription: ").
std::string OrvoErrorReport(const std::string& message);

#endif  // ORVO_TESTS_SUPPORT_ORVO_RUNNER_H_
