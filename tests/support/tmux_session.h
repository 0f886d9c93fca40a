// Driving a program on a real terminal: tmux runs it detached on a window
// of its own (80x25 unless told); the test types keys and polls what the
// screen shows.
#ifndef ORVO_TESTS_SUPPORT_TMUX_SESSION_H_
#define ORVO_TESTS_SUPPORT_TMUX_SESSION_H_

#include <functional>
#include <string>

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);

class TmuxSession {
 public:
  explicit TmuxSession(int rows = 25);
  ~TmuxSession();

  // Starts `program` (a shell command line); the shell stays afterwards and
  // prints "EXIT=" and the program's exit status.
  bool Start(const std::string& program);
  void Keys(const std::string& keys);  // tmux send-keys arguments
  void Resize(int columns, int rows);
  std::string Screen();
  std::string ColorScreen();
  // The cursor's column and row (from 0), as "x,y".
  std::string Cursor();
  // Polls the screen until `wanted` holds (at most `seconds`).
  bool WaitFor(const std::function<bool(const std::string&)>& wanted, bool colors = false,
               int seconds = 10);
  bool WaitForText(const std::string& text, int seconds = 10);

 private:
  std::string Tmux(const std::string& args);
  static inline int count_ = 0;
  std::string socket_;
  int rows_;
};

// Line `row` (from 1) of a capture.
std::string Line(const std::string& screen, int row);

#endif  // ORVO_TESTS_SUPPORT_TMUX_SESSION_H_
