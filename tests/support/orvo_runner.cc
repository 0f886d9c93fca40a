#include "tests/support/orvo_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "config/config_fields.h"

namespace {

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[4096];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
  EXPECT_EQ(got, 0) << "read: " << std::strerror(errno);
  EXPECT_EQ(close(fd), 0);
  return bytes;
}

// In the child: runs orvo in `dir`. A run that hangs is ended after a minute
// instead of stopping the tests.
[[noreturn]] void ExecOrvo(const std::string& dir, const std::vector<std::string>& arguments) {
  if (chdir(dir.c_str()) != 0) _exit(127);
  alarm(60);
  std::vector<char*> argv{const_cast<char*>(ORVO_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(ORVO_BINARY, argv.data());
  _exit(127);
}

}  // namespace

int StartOrvoIn(const std::string& dir, const std::vector<std::string>& arguments, int user) {
  pid_t child = fork();
  EXPECT_GE(child, 0) << "fork: " << std::strerror(errno);
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(125);
    if (user >= 0 &&
        (setgid(static_cast<gid_t>(user)) != 0 || setuid(static_cast<uid_t>(user)) != 0))
      _exit(126);
    ExecOrvo(dir, arguments);
  }
  return child;
}

int WaitForOrvo(int pid) {
  int wait = 0;
  // A failed fork gave -1, which must not wait for any child at all.
  if (pid <= 0 || waitpid(pid, &wait, 0) != pid) {
    ADD_FAILURE() << "no orvo process " << pid << " to wait for";
    return -1;
  }
  return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

OrvoResult RunOrvoIn(const std::string& dir, const std::vector<std::string>& arguments) {
  int outFds[2], errFds[2];
  if (pipe(outFds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  if (pipe(errFds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    EXPECT_EQ(close(outFds[0]), 0);
    EXPECT_EQ(close(outFds[1]), 0);
    return {};
  }
  pid_t child = fork();
  EXPECT_GE(child, 0) << "fork: " << std::strerror(errno);
  if (child == 0) {
    if (dup2(outFds[1], STDOUT_FILENO) < 0 || dup2(errFds[1], STDERR_FILENO) < 0) _exit(125);
    for (int fd : {outFds[0], outFds[1], errFds[0], errFds[1]}) {
      if (close(fd) != 0) _exit(125);
    }
    ExecOrvo(dir, arguments);
  }
  EXPECT_EQ(close(outFds[1]), 0);
  EXPECT_EQ(close(errFds[1]), 0);
  OrvoResult result;
  // Standard error holds a line or two: it fits its pipe while standard
  // output is read to the end.
  result.output = ReadAll(outFds[0]);
  result.errors = ReadAll(errFds[0]);
  result.status = WaitForOrvo(child);
  return result;
}

std::string SettingsFile(const std::map<int, std::string>& lines) {
  std::string bytes;
  for (const ConfigFieldInfo& info : kConfigFields) {
    auto replaced = lines.find(info.line);
    if (replaced != lines.end()) {
      bytes += replaced->second;
    } else {
      bytes += info.defaultValue != nullptr ? info.defaultValue : "0";
    }
    bytes += "\r\n";
  }
  return bytes;
}

std::string FixtureSettingsFile(std::map<int, std::string> lines, const std::string& inputPath,
                                const std::string& outputPath) {
  lines.emplace(kInputPath, inputPath);
  lines.emplace(kOutputPath, outputPath);
  lines.emplace(kInputExtension, "TXT");
  lines.emplace(kAnsiOutputName, "NEWS.ANS");
  lines.emplace(kAsciiOutputName, "NEWS.ASC");
  lines.emplace(kLayoutMode, "1");
  return SettingsFile(lines);
}

std::string OrvoBanner() {
  return "ORVO 2.0 \xE2\x94\x80 news bulletins for your board, framed in colour and plain text\n"
         "\n\n" +
         std::string(30, ' ') + "\xE2\x96\xA0 Vendrel \xE2\x96\xA0\n\n";
}

std::string OrvoSuccessEnding() {
  return "Successful run! Thank you for using ORVO 2.0!\n\nThank you for using ORVO 2.0!\n";
}

std::string OrvoErrorReport(const std::string& message) {
  return "\a\n\nAn ERROR has occurred!!!!!\nError decription: " + message +
         "\nPlease refer to your manual for further assistance.\n"
         "If problems persist, PLEASE contact one of the support sites.\n\n"
         "\nThank you for using ORVO 2.0!\n";
}
