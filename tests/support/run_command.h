// Runs a shell command for the tests that hand files to other programs.
#ifndef ORVO_TESTS_SUPPORT_RUN_COMMAND_H_
#define ORVO_TESTS_SUPPORT_RUN_COMMAND_H_

#include <string>
#include <string_view>

struct CommandResult {
  int status = -1;     // the exit status; -1 when it did not run or did not exit
  std::string output;  // standard output (add 2>&1 for standard error too)
};

CommandResult RunCommand(const std::string& command);

// `text` in single quotes for the shell.
std::string ShellQuoted(std::string_view text);

// Whether `program` is on the PATH.
bool HaveProgram(const std::string& program);

#endif  // ORVO_TESTS_SUPPORT_RUN_COMMAND_H_
