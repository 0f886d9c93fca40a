// News text as text in every file, colour markup, the files --also writes,
// an unchanged file left alone and the SAUCE record: whole runs of the
// built orvo.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/config_fields.h"
#include "generator/board_codes.h"
#include "pc/cp437.h"
#include "tests/support/ansi_text.h"
#include "tests/support/board_grammar.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/run_command.h"
#include "tests/support/sauce_reader.h"
#include "tests/support/temp_dir.h"

namespace {

class BoardFilesTest : public ::testing::Test {
 protected:
  BoardFilesTest() {
    dir_.MakeDir("news");
    dir_.MakeDir("out");
    dir_.Write("ORVO.CFG",
               FixtureSettingsFile({}, dir_.Path("news") + "/", dir_.Path("out") + "/"));
  }
  void Item(const std::string& text, const std::string& name = "ITEM.TXT") {
    dir_.Write("news/" + name, text);
    dir_.SetModified("news/" + name, LocalTime(2026, 12, 1, 8, 0, 0));
  }
  OrvoResult Run(std::vector<std::string> options) {
    options.push_back("ORVO.CFG");
    return RunOrvoIn(dir_.path(), options);
  }
  time_t Modified(const std::string& file) const {
    struct stat info {};
    stat(dir_.Path(file).c_str(), &info);
    return info.st_mtime;
  }

  TempDir dir_;
};

// The lines of `file` that hold `text`.
std::vector<std::string> LinesWith(const std::string& file, const std::string& text) {
  std::vector<std::string> found;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(start, end - start);
    if (line.find(text) != std::string::npos) found.push_back(line);
    start = end + 1;
  }
  return found;
}

// `bytes` without the colour codes the native format `format` writes. In
// the WWIV files a '|' right before one of them is a character (shown here
// as its look-alike, which no grammar reads).
std::string WithoutOwnColorCodes(const std::string& format, const std::string& bytes) {
  static const std::map<std::string, std::regex> kCodes = {
      {"msg", std::regex("\x01[KRGYBMCWHN0-7L]")},
      {"pcb", std::regex("@X[0-9A-F]{2}|@CLS@")},
      {"wwiv", std::regex("\\|[0-2][0-9]")},
      {"wwiv-heart", std::regex("\x03[0-9]")},
      {"pipe", std::regex("\\|[0-2][0-9]|\\|CL")}};
  static const std::regex kWwivPipeBeforeCode("\\|(?=\\|[0-2][0-9]|\x03[0-9])");
  const auto found = kCodes.find(format);
  if (found == kCodes.end()) return bytes;
  const std::string text =
      format.starts_with("wwiv") ? std::regex_replace(bytes, kWwivPipeBeforeCode, "\xB3") : bytes;
  return std::regex_replace(text, found->second, "");
}

// The boards that read each native format.
const std::map<std::string, std::set<std::string>> kNativeBoards = {
    {"msg", {"synchronet", "synchronet-old"}},
    {"pcb", {"pcboard"}},
    {"wwiv", {"wwiv"}},
    {"wwiv-heart", {"wwiv"}},
    {"pipe", {"mystic", "renegade"}}};

// What the board shows of a colour line: no sequences, the escapes @AT@
// and |PI as one character.
std::string Shown(const std::string& line) {
  return std::regex_replace(std::regex_replace(StripAnsi(line), std::regex("@AT@"), "@"),
                            std::regex("\\|PI"), "|");
}

bool HasControl(const std::string& text, bool sequences) {
  return std::any_of(text.begin(), text.end(), [sequences](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\r' && c != '\n' && !(sequences && c == '\x1b')) || code == 0x7F;
  });
}

TEST_F(BoardFilesTest, ControlCharactersInNewsTextShowAsQuestionMarks) {
  // A bell, escape sequences, Ctrl-A, a form feed and DEL; UTF-8's smiley is
  // code page 437's character 1.
  Item(
      "Bell\x07 \x1b[2J\r\n\x01"
      "A red\x1b[31m\x0c\x7f\r\n" +
      std::string(62, 'x') + "\x1b\r\n");
  OrvoResult check = Run({"--check"});
  EXPECT_EQ(check.status, 0) << check.output;
  for (const char* warning : {"ITEM.TXT:1: warning: control character 7 shown as ?",
                              "ITEM.TXT:1: warning: control character 27 shown as ?",
                              "ITEM.TXT:2: warning: control character 1 shown as ?",
                              "ITEM.TXT:2: warning: control character 12 shown as ?",
                              "ITEM.TXT:2: warning: control character 127 shown as ?",
                              "ITEM.TXT:3: warning: control character 27 shown as ?"}) {
    EXPECT_NE(check.output.find(warning), std::string::npos) << warning << "\n" << check.output;
  }
  EXPECT_NE(check.output.find("0 problems"), std::string::npos);
  // The escape counts one column, as it shows: a line of 63.
  OrvoResult run = Run({"-q"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string plain = dir_.Read("out/NEWS.ASC"), color = dir_.Read("out/NEWS.ANS");
  EXPECT_EQ(LinesWith(plain, "Bell? ?[2J").size(), 1u);
  EXPECT_EQ(LinesWith(plain, "?A red?[31m??").size(), 1u);
  EXPECT_EQ(LinesWith(plain, std::string(62, 'x') + "?").size(), 1u);
  EXPECT_FALSE(HasControl(plain, false));
  EXPECT_FALSE(HasControl(color, true));
  EXPECT_EQ(color.find("\x1b[2J"), std::string::npos);

  Item("Smile \xE2\x98\xBA\r\n");
  ASSERT_EQ(Run({"-q"}).status, 0);
  EXPECT_EQ(LinesWith(dir_.Read("out/NEWS.ASC"), "Smile ?").size(), 1u);
}

TEST_F(BoardFilesTest, PipeMarkupColoursTheTextAndCountsNoColumns) {
  // 63 columns shown, 75 bytes with the codes.
  const std::string full = "|12" + std::string(30, 'r') + "|07|17" + std::string(33, 'b') + "|00";
  Item("Head|14line||\r\n|12Red|15 and || pipe|14\r\n" + full + "\r\n|99 stays, |1 too\r\n");
  EXPECT_EQ(Run({"-q"}).status, 13);  // without the markup the codes are text
  ASSERT_EQ(Run({"-q", "--markup=pipe"}).status, 0);
  const std::string plain = dir_.Read("out/NEWS.ASC"), color = dir_.Read("out/NEWS.ANS");
  EXPECT_EQ(LinesWith(plain, "Headline|").size(), 1u);
  EXPECT_EQ(LinesWith(plain, "Red and | pipe ").size(), 1u);
  EXPECT_EQ(plain.find("|14"), std::string::npos);
  EXPECT_EQ(LinesWith(plain, std::string(30, 'r') + std::string(33, 'b')).size(), 1u);
  EXPECT_EQ(LinesWith(plain, "|99 stays, |1 too").size(), 1u);
  // Light red on the row's background, white, and the row's own colour
  // (grey on black) again at the line's end, so the frame keeps its colours;
  // the code at the end of the line sets nothing.
  EXPECT_NE(color.find("\x1b[1m\x1b[31;40mRed\x1b[1m\x1b[37;40m and | pipe\x1b[0m\x1b[37;40m   "),
            std::string::npos);
  // The background code changes only the background.
  EXPECT_NE(color.find(std::string(30, 'r') + "\x1b[0m\x1b[37;44m" + std::string(33, 'b')),
            std::string::npos);
}

TEST_F(BoardFilesTest, AnUnchangedFileKeepsItsTime) {
  Item("Headline\r\nBody\r\n");
  const std::vector<std::string> options = {"-q", "--also=msg:out/news.msg"};
  ASSERT_EQ(Run(options).status, 0);
  const time_t old = LocalTime(2020, 1, 1, 0, 0, 0);
  for (const char* file : {"out/NEWS.ANS", "out/NEWS.ASC", "out/news.msg"}) {
    dir_.SetModified(file, old);
  }
  OrvoResult again = Run({"--also=msg:out/news.msg"});
  EXPECT_EQ(again.status, 0);
  for (const char* file : {"out/NEWS.ANS", "out/NEWS.ASC", "out/news.msg"}) {
    EXPECT_EQ(Modified(file), old) << file;
  }
  EXPECT_NE(again.output.find("Successful run!"), std::string::npos);
  // A change that keeps every file's length, and one that does not.
  for (const char* body : {"Bodx", "Body changed"}) {
    for (const char* file : {"out/NEWS.ANS", "out/NEWS.ASC", "out/news.msg"}) {
      dir_.SetModified(file, old);
    }
    Item(std::string("Headline\r\n") + body + "\r\n");
    ASSERT_EQ(Run(options).status, 0);
    for (const char* file : {"out/NEWS.ANS", "out/NEWS.ASC", "out/news.msg"}) {
      EXPECT_NE(Modified(file), old) << body << ": " << file;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("out"))) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

TEST_F(BoardFilesTest, SauceRecordsDescribeTheColourFiles) {
  Item("Lighthouse keepers meet\r\nBody\r\n");
  ASSERT_EQ(
      Run({"-q", "--sauce", "--also=utf8ans:out/NEWS.UTF8ANS", "--also=msg:out/n.msg"}).status, 0);
  for (const char* file : {"out/NEWS.ANS", "out/NEWS.UTF8ANS"}) {
    SCOPED_TRACE(file);
    const std::string bytes = dir_.Read(file);
    std::string problem;
    const std::optional<SauceRecord> record = ReadSauce(bytes, &problem);
    ASSERT_TRUE(record.has_value()) << problem;
    EXPECT_EQ(record->title, "Lighthouse keepers meet" + std::string(12, ' '));
    EXPECT_EQ(record->fileType, 1);
    EXPECT_EQ(record->tInfo1, 80);
    const std::string content = bytes.substr(0, record->fileSize);
    EXPECT_EQ(record->tInfo2, std::count(content.begin(), content.end(), '\n'));
    EXPECT_EQ(record->flags, 0);
    EXPECT_EQ(record->date.size(), 8u);
  }
  // Only the colour files carry one.
  EXPECT_EQ(dir_.Read("out/NEWS.ASC").find("SAUCE00"), std::string::npos);
  EXPECT_EQ(dir_.Read("out/n.msg").find("SAUCE00"), std::string::npos);
  if (!HaveProgram("ansilove")) GTEST_SKIP() << "ansilove is not installed";
  const std::string text =
      RunCommand("ansilove -s " + ShellQuoted(dir_.Path("out/NEWS.ANS")) + " 2>&1").output;
  EXPECT_NE(text.find("Lighthouse keepers meet"), std::string::npos) << text;
}

TEST_F(BoardFilesTest, AFileAlsoNamesThatCannotBeWrittenChangesNothing) {
  Item("Headline\r\nBody\r\n");
  dir_.Write("out/NEWS.ANS", "old colour");
  const std::string settings = dir_.Read("ORVO.CFG");
  dir_.MakeDir("news/sub");
  ASSERT_EQ(symlink(dir_.Path("news/sub").c_str(), dir_.Path("out/sub").c_str()), 0);
  struct Case {
    std::string option;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"--also=msg:nowhere/news.msg", 20, "cannot create the bulletin file"},
      {"--also=msg:ORVO.CFG", 20, "is an input or another bulletin file: the settings file"},
      {"--also=pcb:out/NEWS.ANS", 20, "is an input or another bulletin file: the bulletin file"},
      {"--also=pcb:news/NEW.TXT", 20, "it matches the news items"},
      // ".." after a link goes where the host takes it, not one name back.
      {"--also=msg:out/sub/../ITEM.TXT", 20, "the news item"},
      {"--also=svg:out/x", 1, "bad format 'svg'"},
      {"--also=msg:", 1, "--also needs FORMAT:FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    OrvoResult run = Run({c.option});
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(dir_.Read("out/NEWS.ANS"), "old colour");
    EXPECT_EQ(dir_.Read("ORVO.CFG"), settings);
    EXPECT_TRUE(dir_.Exists("news/ITEM.TXT"));
  }
}

// Each board's code families in one item, and the boards' native files
// beside the two: no file shows the board a code in the news text, and the
// frame stays exact.
TEST_F(BoardFilesTest, NewsTextIsNoCodeToTheBoardItIsWrittenFor) {
  struct Case {
    const char* board;
    std::vector<std::string> lines;  // the first is the headline
  };
  const Case cases[] = {
      {"synchronet",
       {"@HANGUP@ news @IP@", "Call @EXEC:evil@ and @TYPE:/etc/passwd@ now",
        "mail me@home.org, @@, @X1F and |07 `[", "@CLS@@PAUSE@@REALNAME@@LASTCALLERSYSTEM@"}},
      {"synchronet-old", {"@HANGUP@ news @IP@", "@@ @X1F |07 |R `[ @IFSEC=x", "a@b@c"}},
      {"mystic", {"Hi |UH", "|CL clears, |00 |15 |23 colour, a|b and ||", "end |"}},
      {"enigma", {"%UN news", "%UE %IP %LC %ET1 and 100% sure", "%%UN"}},
      {"wwiv", {"|@p news", "|#1 |[J |{pausescr} |{sleep 9} |12 |B0", "|@R|@s"}},
      {"pcboard",
       {"@HANGUP@ @who@", "@ENV=PATH@ @X1F @x0 @HomePhone@ @@HANGUP@",
        "@URL:a b(c)@ @delay:50@ @LASTCALLERSYSTEM@"}},
      {"renegade", {"%PW news", "%CL %pa %DFfile% |12 ^1 and 50% off", "%F# %D1"}},
      {"telegard", {"@1 news", "@7 @9 @! @# ^3 a@b", "^^ @@"}},
  };
  const std::vector<std::pair<std::string, std::string>> files = {
      {"colour", "out/NEWS.ANS"},    {"plain", "out/NEWS.ASC"}, {"utf8ans", "out/n.utf8ans"},
      {"msg", "out/n.msg"},          {"pcb", "out/n.pcb"},      {"wwiv", "out/n.wwiv"},
      {"wwiv-heart", "out/n.heart"}, {"pipe", "out/n.pipe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    Item(text);
    Board board = Board::kGeneric;
    ASSERT_TRUE(BoardFromName(c.board, &board));
    std::vector<std::string> options = {"-q", std::string("--board=") + c.board};
    for (const auto& [format, file] : files) {
      if (file.find("/n.") != std::string::npos) options.push_back("--also=" + format + ":" + file);
    }
    for (const char* layout : {"1", "2", "3"}) {
      SCOPED_TRACE(layout);
      dir_.Write("ORVO.CFG", FixtureSettingsFile({{kLayoutMode, layout}}, dir_.Path("news") + "/",
                                                 dir_.Path("out") + "/"));
      ASSERT_EQ(Run(options).status, 0);
      for (const auto& [format, file] : files) {
        SCOPED_TRACE(format);
        // A board's native file is read by that board alone.
        if (kNativeBoards.contains(format) && !kNativeBoards.at(format).contains(c.board)) continue;
        // The native files' own colour codes are codes by design.
        const std::string bytes = WithoutOwnColorCodes(format, dir_.Read(file));
        for (const std::string& line : LinesWith(bytes, "")) {
          EXPECT_EQ(CodesIn(board, line), std::vector<std::string>{}) << line;
        }
      }
      // The board shows every colour line 79 columns wide.
      for (const std::string& line : LinesWith(dir_.Read("out/NEWS.ANS"), "\x1b[")) {
        if (line.find("ORVO 2.0") != std::string::npos) continue;
        EXPECT_EQ(Shown(line).size(), 80u) << line;  // and the CR
      }
    }
  }
}

TEST_F(BoardFilesTest, APreviewShowsTheColourFileInUtf8AndChangesNothing) {
  dir_.Write("ORVO.CFG", FixtureSettingsFile({{kBulletinCount, "1"}}, dir_.Path("news") + "/",
                                             dir_.Path("out") + "/"));
  Item("Caf\x82 news\r\n\xC9\xCD\xBB box\r\n", "NEW.TXT");
  dir_.Write("news/OLD.TXT", "Old\r\n");
  dir_.SetModified("news/OLD.TXT", LocalTime(2026, 1, 1, 8, 0, 0));
  OrvoResult preview = Run({"--preview"});
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_FALSE(dir_.Exists("out/NEWS.ANS"));
  EXPECT_TRUE(dir_.Exists("news/OLD.TXT"));
  ASSERT_EQ(Run({"-q"}).status, 0);
  EXPECT_EQ(preview.output, Cp437TextToUtf8(dir_.Read("out/NEWS.ANS")));
  EXPECT_NE(preview.output.find("Caf\xC3\xA9 news"), std::string::npos);
  // A failing preview says why on standard error and shows nothing.
  dir_.Write("news/NEW.TXT", std::string(40, 'H') + "\r\n");
  preview = Run({"--preview"});
  EXPECT_EQ(preview.status, 11);
  EXPECT_EQ(preview.output, "");
  EXPECT_NE(preview.errors.find("headline of 40 columns"), std::string::npos) << preview.errors;
}

// A PNG's width and height, from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
  auto big = [&png](size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(png[at + k]);
    return value;
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {big(16), big(20)};
}

TEST_F(BoardFilesTest, ThePictureIsTheColourFileIn8By16Cells) {
  Item("Picture news\r\nBody\r\n");
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    ASSERT_EQ(Run({"-q", "--also=png:out/news.png", "--png-scale=" + std::to_string(scale)}).status,
              0);
    const std::string color = dir_.Read("out/NEWS.ANS");
    const auto lines = static_cast<uint32_t>(std::count(color.begin(), color.end(), '\n'));
    const auto [width, height] = PngSize(dir_.Read("out/news.png"));
    EXPECT_EQ(width, 640u * scale);
    EXPECT_EQ(height, 16u * lines * scale);
  }
  EXPECT_EQ(Run({"--png-scale=3"}).status, 1);
}

}  // namespace
