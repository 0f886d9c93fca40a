// The real orvocfg on a real terminal: tmux runs it detached on an 80x25
// window, the test types keys and polls the screen tmux shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

std::string RunCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

class TmuxSession {
 public:
  // A socket of its own for every session: a server that is still shutting
  // down must not take the next session's commands.
  TmuxSession()
      : socket_("orvo-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_)) {}
  ~TmuxSession() { Tmux("kill-server"); }

  bool Start(const std::string& program) {
    // The shell stays after the program so its exit status can be read.
    return Tmux("new-session -d -x 80 -y 25 \"LC_ALL=C.UTF-8 TERM=xterm-256color " + program +
                "; echo EXIT=\\$?; sleep 60\"")
        .empty();
  }
  void Keys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Screen() { return Tmux("capture-pane -p"); }
  std::string ColourScreen() { return Tmux("capture-pane -p -e -N"); }

  // Polls the screen until `wanted` holds (at most 10 s).
  bool WaitFor(const std::function<bool(const std::string&)>& wanted, bool colours = false) {
    for (int i = 0; i < 200; ++i) {
      if (wanted(colours ? ColourScreen() : Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitForText(const std::string& text) {
    return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; });
  }

 private:
  std::string Tmux(const std::string& args) {
    return RunCommand("tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
  }
  static inline int count_ = 0;
  std::string socket_;
};

// Line `row` (from 1) of a capture.
std::string Line(const std::string& screen, int row) {
  size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return screen.substr(start, screen.find('\n', start) - start);
}

class OrvocfgTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(tmux.Start(ORVOCFG_BINARY));
    // Start-up: banner dropped to the bottom, bar and test pattern drawn.
    ASSERT_TRUE(tmux.WaitForText("Test Pattern For ORVO")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
      return Line(s, 24).find("ORVO-Config v1.0") != std::string::npos &&
             Line(s, 3).find("└────────┴") != std::string::npos;
    })) << tmux.Screen();
  }
  TmuxSession tmux;
};

TEST_F(OrvocfgTmuxTest, StartsWithTheBarAndTheTestPattern) {
  const std::string screen = tmux.Screen();
  EXPECT_NE(Line(screen, 2).find("│ Format │ Colors │ Paths │ File Names │"), std::string::npos)
      << screen;
  EXPECT_NE(Line(screen, 10).find("■▌ Test Pattern For ORVO ▐■"), std::string::npos) << screen;
  EXPECT_NE(Line(screen, 18).find("▒▒▒▒▒▒"), std::string::npos) << screen;
}

TEST_F(OrvocfgTmuxTest, MenuOpensAndClosesLeavingTheScreenAsItWas) {
  const std::string before = tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Format Options ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("║   Controlled Random   ║")) << tmux.Screen();
  tmux.Keys("Escape");
  EXPECT_TRUE(tmux.WaitFor([&](const std::string& s) { return s == before; })) << tmux.Screen();
}

TEST_F(OrvocfgTmuxTest, ChosenColourShowsOnTheTestPattern) {
  // Colors, Text Odd Rows, background one step right (blue), Enter.
  tmux.Keys("Right Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Color Options ]")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
    return s.find("Color Options") == std::string::npos;
  })) << tmux.Screen();
  tmux.Keys("Right Enter");
  // Odd text row 13 now has a blue background (SGR 44) from column 6 on.
  EXPECT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        const std::string row = Line(s, 13);
        return row.find("\x1b[44m") != std::string::npos &&
               row.find("makes use of alternating colors") != std::string::npos;
      },
      true))
      << tmux.ColourScreen();
}

TEST_F(OrvocfgTmuxTest, EditsSettingsAndExitsWithTheClosingLines) {
  // Paths: Output Drive & Path, type a path, Enter: the entry is marked.
  tmux.Keys("Right Right Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Path Names ]")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Enter Path for Output ]")) << tmux.Screen();
  tmux.Keys("-l 'C:\\BBS\\OUT'");
  ASSERT_TRUE(tmux.WaitForText("C:\\BBS\\OUT■■■")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("√ Output Drive & Path")) << tmux.Screen();  // the check mark
  // Page Stop: toggle it on.
  tmux.Keys("Escape Right Right Enter");
  ASSERT_TRUE(tmux.WaitForText("Page Stop on/OFF")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Page Stop ON/off")) << tmux.Screen();
  // Other: Exit Configuration.
  tmux.Keys("Escape Right Right Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Misc ]")) << tmux.Screen();
  tmux.Keys("Up Enter");
  EXPECT_TRUE(tmux.WaitFor([](const std::string& s) {
    return s.find("Successful run.\n\nORVOCFG Terminated\nThank you for using ORVO!\nEXIT=0") !=
           std::string::npos;
  })) << tmux.Screen();
}

}  // namespace
