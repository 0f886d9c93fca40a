#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char block[4096];
  for (size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;)
    result.output.append(block, got);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

bool HaveProgram(const std::string& program) {
  return RunCommand("command -v " + ShellQuoted(program) + " >/dev/null 2>&1").status == 0;
}
