// Driving a program on a real terminal: tmux runs it detached on an 80x25
// window of its own; the test types keys and polls what the screen shows.
#ifndef ORVO_TESTS_SUPPORT_TMUX_SESSION_H_
#define ORVO_TESTS_SUPPORT_TMUX_SESSION_H_

#include <functional>
#include <string>

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();

  // Starts `program` (a shell command line); the shell stays afterwards and
  // prints "EXIT=" and the program's exit status.
  bool Start(const std::string& program);
  void Keys(const std::string& keys);  // tmux send-keys arguments
  std::string Screen();
  std::string ColorScreen();
  // Polls the screen until `wanted` holds (at most `seconds`).
  bool WaitFor(const std::function<bool(const std::string&)>& wanted, bool colors = false,
               int seconds = 10);
  bool WaitForText(const std::string& text, int seconds = 10);

 private:
  std::string Tmux(const std::string& args);
  static inline int count_ = 0;
  std::string socket_;
};

// Line `row` (from 1) of a capture.
std::string Line(const std::string& screen, int row);

#endif  // ORVO_TESTS_SUPPORT_TMUX_SESSION_H_
