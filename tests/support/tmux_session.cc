#include "tests/support/tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "popen: " << std::strerror(errno);
    return output;
  }
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  EXPECT_NE(pclose(pipe), -1) << command << ": " << std::strerror(errno);
  return output;
}

// A socket of its own for every session: a server that is still shutting
// down must not take the next session's commands.
TmuxSession::TmuxSession(int rows)
    : socket_("orvo-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_)),
      rows_(rows) {}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

bool TmuxSession::Start(const std::string& program) {
  return Tmux("new-session -d -x 80 -y " + std::to_string(rows_) +
              " \"LC_ALL=C.UTF-8 TERM=xterm-256color " + program + "; echo EXIT=\\$?; sleep 120\"")
      .empty();
}

void TmuxSession::Keys(const std::string& keys) { Tmux("send-keys " + keys); }
void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}
std::string TmuxSession::Screen() { return Tmux("capture-pane -p"); }
std::string TmuxSession::ColorScreen() { return Tmux("capture-pane -p -e -N"); }
std::string TmuxSession::Cursor() { return Tmux("display-message -p '#{cursor_x},#{cursor_y}'"); }

bool TmuxSession::WaitFor(const std::function<bool(const std::string&)>& wanted, bool colors,
                          int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (wanted(colors ? ColorScreen() : Screen())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitForText(const std::string& text, int seconds) {
  return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, false,
                 seconds);
}

std::string TmuxSession::Tmux(const std::string& args) {
  return RunCommand("tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
}

std::string Line(const std::string& screen, int row) {
  size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return screen.substr(start, screen.find('\n', start) - start);
}
