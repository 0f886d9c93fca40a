// The real orvocfg on a real terminal: tmux runs it detached on an 80x25
// window (80x24 for the short terminal), the test types keys and polls the
// screen tmux shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_session.h"

namespace {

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

TEST_F(OrvocfgTmuxTest, ChosenColorShowsOnTheTestPattern) {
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
      << tmux.ColorScreen();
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
  // Other: Exit Configuration, and leave the changes unsaved.
  tmux.Keys("Escape Right Right Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Misc ]")) << tmux.Screen();
  tmux.Keys("Up Enter");
  ASSERT_TRUE(tmux.WaitForText("Save changes? (Y)es (N)o (Esc) back")) << tmux.Screen();
  tmux.Keys("n");
  EXPECT_TRUE(tmux.WaitFor([](const std::string& s) {
    return s.find("Successful run.\n\nORVOCFG Terminated\nThank you for using ORVO!\nEXIT=0") !=
           std::string::npos;
  })) << tmux.Screen();
}

// A capture without its row `row` (from 1).
std::string WithoutRow(const std::string& screen, int row) {
  size_t start = 0;
  for (int i = 1; i < row; ++i) start = screen.find('\n', start) + 1;
  return screen.substr(0, start) + screen.substr(screen.find('\n', start) + 1);
}

// On 24 rows the screen is the 25-row one without its blank row 22, colours
// and cursor included, wherever the keys lead; below 24 rows a notice asks
// for more, and the screen comes back.
TEST(OrvocfgShortTerminalTest, TwentyFourRowsShowAllButTheBlankRowAboveTheBanner) {
  if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession full(25), shorter(24);
  ASSERT_TRUE(full.Start(ORVOCFG_BINARY));
  ASSERT_TRUE(shorter.Start(ORVOCFG_BINARY));
  // The text cursor is compared where it shows (its row is above row 22).
  // A screen drawn anew (after a size change) may give blanks other
  // foregrounds than one drawn step by step: then the text is compared.
  const auto same = [&](bool cursor, bool colors = true) {
    return shorter.WaitFor(
        [&](const std::string& s) {
          return s == WithoutRow(colors ? full.ColorScreen() : full.Screen(), 22) &&
                 (!cursor || shorter.Cursor() == full.Cursor());
        },
        colors);
  };
  struct Step {
    const char* keys;  // to both
    const char* shows;
    bool cursor = false;
  };
  const Step steps[] = {
      {"", "Test Pattern For ORVO"},
      {"F1", "Any key closes this list."},
      {"Down Enter", "[ Format Options ]"},
      {"Escape Right Right Enter Enter", "[ Enter Path for Output ]"},
      {"-l 'C:\\BBS'", "C:\\BBS■", true},
      {"F1", "delete to the end"},
      {"Down", "C:\\BBS■", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.keys) + ": " + step.shows);
    if (*step.keys != '\0') {
      full.Keys(step.keys);
      shorter.Keys(step.keys);
    }
    ASSERT_TRUE(full.WaitForText(step.shows)) << full.Screen();
    ASSERT_TRUE(shorter.WaitForText(step.shows)) << shorter.Screen();
    EXPECT_TRUE(same(step.cursor)) << full.Screen() << "\n" << shorter.Screen();
  }
  EXPECT_NE(Line(shorter.Screen(), 24).find("└┴┴┴"), std::string::npos) << shorter.Screen();

  shorter.Resize(80, 23);
  EXPECT_TRUE(shorter.WaitForText("Please enlarge the terminal to at least 80x24 (now 80x23)."))
      << shorter.Screen();
  shorter.Resize(80, 24);
  EXPECT_TRUE(same(true, false)) << full.Screen() << "\n" << shorter.Screen();
}

// Without colours the refusal is all that is printed.
TEST(OrvocfgPlainTerminalTest, TermDumbPrintsOnlyTheRefusal) {
  if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  ASSERT_TRUE(tmux.Start(std::string("env TERM=dumb ") + ORVOCFG_BINARY));
  ASSERT_TRUE(tmux.WaitForText("EXIT=")) << tmux.Screen();
  std::string screen = tmux.Screen();
  screen.erase(0, screen.find_first_not_of('\n'));
  screen.erase(screen.find_last_not_of('\n') + 1);
  EXPECT_EQ(screen, "Sorry, but ORVO-Config requires a color display.\nEXIT=1");
}

}  // namespace
