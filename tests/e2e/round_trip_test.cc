// The whole system from nothing: orvocfg sets up a board and writes the
// settings file, orvo makes the bulletins from it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// Returns a file's bytes exactly as stored, so that CR LF line ends and escape codes can be
// compared. A file that cannot be opened gives an empty string and no exception, which lets a wait
// loop call this before the content is there.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives each test its own temporary folder with `news` for input and `out` for the bulletins, and
// a tmux session in which the editor runs. The tests reach the editor through keys and screen text
// alone and then look at the files it leaves under `root`.
class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with `root` still empty. GoogleTest then leaves out the test
    // body but still calls TearDown, which is why TearDown looks at `root` first.
    if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    // A folder name far beyond DOS's 8 characters: the path test takes it whole.
    char pattern[] = "/tmp/orvo-round-trip-XXXXXX";
    // mkdtemp writes the final name over the X's in the array itself, so `pattern` must be
    // writable and `root` can be set only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "news");
    fs::create_directories(root / "out");
    // The first test expects orvo to report exactly these 2 files and looks for both headlines in
    // its output. Binary mode keeps the CR LF ends as written here.
    const char* items[][2] = {{"FIRST.TXT", "First headline\r\nBody of the first.\r\n"},
                              {"SECOND.TXT", "Second headline\r\nBody of the second.\r\n"}};
    for (const auto& item : items)
      std::ofstream(root / "news" / item[0], std::ios::binary) << item[1];
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed removal cannot turn a finished
    // test into a failure.
    if (!root.empty()) fs::remove_all(root, ignored);
  }
  // Types `text` into the open dialog (after clearing its field) and Enter.
  void Enter(const std::string& text) {
    // Home goes to the first character and Ctrl+End deletes from there to the end, so a value
    // already in the field does not mix with the new one.
    tmux.Keys("Home C-End");
    // With -l tmux sends the characters literally, so a text that happens to be a key name is
    // still typed out. The single quotes hold it together as one argument, so `text` must not
    // contain a single quote.
    tmux.Keys("-l '" + text + "'");
    tmux.Keys("Enter");
  }

  fs::path root;
  TmuxSession tmux;
};

TEST_F(RoundTripTest, ConfigureSaveAndGenerate) {
  ASSERT_TRUE(tmux.Start(ORVOCFG_BINARY));
  // Two separate parts of the screen must be there before the first key is sent: the program's
  // name on one line and the frame on another. Seeing one of them could mean a half-drawn screen.
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
    return Line(s, 24).find("ORVO-Config v1.0") != std::string::npos &&
           Line(s, 3).find("└────────┴") != std::string::npos;
  })) << tmux.Screen();
  const std::string dir = root.string();

  tmux.Keys("Right Right Enter");  // Paths
  ASSERT_TRUE(tmux.WaitForText("[ Path Names ]")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Enter Path for Output ]")) << tmux.Screen();
  Enter(dir + "/out");
  tmux.Keys("Down Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Enter Path for Input ]")) << tmux.Screen();
  Enter(dir + "/news");
  // Waits for the mark beside the item, so the dialog has closed and taken the path before Escape
  // is sent to the menu.
  ASSERT_TRUE(tmux.WaitForText("√ Input Drive & Path")) << tmux.Screen();
  tmux.Keys("Escape Right Enter");  // File Names
  ASSERT_TRUE(tmux.WaitForText("[ File Names ]")) << tmux.Screen();
  // The three names are entered without a wait for each dialog; the mark on the last item, waited
  // for below, shows that the sequence has arrived.
  tmux.Keys("Enter");
  Enter("NEWS.ANS");
  tmux.Keys("Down Enter");
  Enter("NEWS.ASC");
  tmux.Keys("Down Enter");
  Enter("TXT");
  ASSERT_TRUE(tmux.WaitForText("√ Extension Used")) << tmux.Screen();
  tmux.Keys("Escape Right Enter Enter");  // Page Stop on
  ASSERT_TRUE(tmux.WaitForText("Page Stop ON/off")) << tmux.Screen();
  tmux.Keys("Escape Right Right Enter");  // Other
  ASSERT_TRUE(tmux.WaitForText("[ Misc ]")) << tmux.Screen();
  tmux.Keys("Down Enter");
  ASSERT_TRUE(tmux.WaitForText("[ Name of Configuration File ]")) << tmux.Screen();
  Enter(dir + "/ORVO.CFG");
  tmux.Keys("Down Enter");  // Test Paths Given: about 13 seconds
  // The longer limit leaves ample room for a path test of about 13 seconds.
  ASSERT_TRUE(tmux.WaitForText("All options good.", 40)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("■ Test Paths Given", 10)) << tmux.Screen();
  tmux.Keys("Down Enter");  // Save and Continue
  // Waits for the file itself and not for a screen text. Its content is read further down, after
  // the editor has exited, so a file still being written is not compared.
  ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return fs::exists(root / "ORVO.CFG"); }))
      << tmux.Screen();
  tmux.Keys("Down Enter");  // Exit Configuration
  ASSERT_TRUE(tmux.WaitForText("Thank you for using ORVO!\nEXIT=0")) << tmux.Screen();

  const std::string settings = ReadFile(root / "ORVO.CFG");
  // The typed paths get a final separator in their own style, as orvo reads them.
  EXPECT_NE(settings.find(dir + "/out/\r\nNEWS.ANS\r\nNEWS.ASC\r\n" + dir +
                          "/news/\r\nTXT\r\n"
                          "NONE\r\nNONE\r\n"),
            std::string::npos)
      << settings;

  // The cd lets the settings file be given by its bare name. RunCommand returns just the output,
  // so the exit status is echoed into it; a failed cd would show there as a nonzero EXIT too.
  const std::string run =
      RunCommand("cd " + dir + " && " + ORVO_BINARY + " ORVO.CFG; echo EXIT=$?");
  EXPECT_NE(run.find("There were 2 files found meeting criteria."), std::string::npos) << run;
  EXPECT_NE(run.find("Successful run! Thank you for using ORVO 2.0!"), std::string::npos) << run;
  EXPECT_NE(run.find("EXIT=0"), std::string::npos) << run;
  const std::string plain = ReadFile(root / "out" / "NEWS.ASC");
  EXPECT_NE(plain.find("First headline"), std::string::npos);
  EXPECT_NE(plain.find("Second headline"), std::string::npos);
  // Escape followed by a bracket opens an ANSI control sequence; at least one tells the ANSI
  // bulletin from plain text.
  EXPECT_NE(ReadFile(root / "out" / "NEWS.ANS").find("\x1b["), std::string::npos);
}

// An existing settings file: one colour changed, tested and saved; every
// other line comes back as it was.
TEST_F(RoundTripTest, OpenChangeOneColorAndSave) {
  const std::string dir = root.string();
  auto settings = [&](const std::string& oddRowFg) {
    const std::string lines[] = {"4",
                                 dir + "/out\\",
                                 "NEWS.ANS",
                                 "NEWS.ASC",
                                 dir + "/news\\",
                                 "TXT",
                                 "NONE",
                                 "NONE",
                                 "1",
                                 "\x0C",
                                 "0",
                                 "0",
                                 "0",
                                 "0",
                                 "20",
                                 oddRowFg,
                                 "0",
                                 "7",
                                 "0",
                                 "7",
                                 "0",
                                 "0",
                                 "0",
                                 "7",
                                 "0",
                                 "0",
                                 "1",
                                 "\x1B[2J",
                                 "5"};
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  };
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the editor starts.
  std::ofstream(root / "orvo.cfg", std::ios::binary) << settings("7");

  ASSERT_TRUE(tmux.Start(std::string(ORVOCFG_BINARY) + " " + dir + "/orvo.cfg"));
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
    return Line(s, 3).find("└────────┴") != std::string::npos;
  })) << tmux.Screen();
  tmux.Keys("Right Enter");  // Colors
  ASSERT_TRUE(tmux.WaitForText("[ Color Options ]")) << tmux.Screen();
  tmux.Keys("Enter Up Enter");                       // odd rows: foreground 7 becomes 6
  // Colors is one Right from the start of the menu bar. Other is six, as the first test gets there
  // by 2, 1, 1 and 2, hence five more from here.
  tmux.Keys("Right Right Right Right Right Enter");  // Other
  ASSERT_TRUE(tmux.WaitForText("[ Misc ]")) << tmux.Screen();
  tmux.Keys("Down Down Enter");  // Test Paths Given
  ASSERT_TRUE(tmux.WaitForText("All options good.", 40)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("■ Test Paths Given", 10)) << tmux.Screen();
  tmux.Keys("Down Enter");  // Save and Continue
  // The file exists from the start, so its content is what must be waited for. A file caught half
  // written does not match and the wait goes on; a match also proves the other 28 lines unchanged.
  ASSERT_TRUE(tmux.WaitFor([&](const std::string&) {
    return ReadFile(root / "orvo.cfg") == settings("6");
  })) << ReadFile(root / "orvo.cfg");
  tmux.Keys("Down Enter");  // Exit Configuration
  ASSERT_TRUE(tmux.WaitForText("Thank you for using ORVO!\nEXIT=0")) << tmux.Screen();
}

}  // namespace
