// What each stage returns for its error: the code, the case, the file and
// line, and the errno of the failing call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "dos/dos_folder.h"
#include "generator/console.h"
#include "generator/inputs_as_outputs.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"
#include "generator/run_state.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

struct StageCase {
  const char* what;
  std::map<int, std::string> settings;  // over the fixture's; "@" stands for the test's folder
  std::function<Failure(const TempDir&, RunState&, Dos&, Console&)> stage;
  RunError code;
  FailureCase kind;
  const char* file;  // how Failure::file ends; "" for no file
  int line;
  int sysErrno;
};

// The stages before item 1 is composed, which must succeed.
void ReadFirstItem(RunState& run, Dos& dos, Console& console) {
  ASSERT_FALSE(LoadSettings(run.settings, dos, console).Failed());
  ASSERT_FALSE(FindNewsItems(run.news, run.settings, dos, console).Failed());
  run.item.number = 1;
}

Failure Load(const TempDir&, RunState& run, Dos& dos, Console& console) {
  return LoadSettings(run.settings, dos, console);
}

Failure Find(const TempDir&, RunState& run, Dos& dos, Console& console) {
  if (Failure failure = LoadSettings(run.settings, dos, console); failure.Failed()) return failure;
  return FindNewsItems(run.news, run.settings, dos, console);
}

Failure Outputs(const TempDir& dir, RunState& run, Dos& dos, Console& console) {
  if (Failure failure = Find(dir, run, dos, console); failure.Failed()) return failure;
  return CheckOutputsAreNotInputs(run.news, run.settings, run.output, dos);
}

Failure Read(const TempDir&, RunState& run, Dos& dos, Console& console) {
  ReadFirstItem(run, dos, console);
  return ReadNewsItem(run.item, run.news, run.settings, dos);
}

Failure Check(const TempDir& dir, RunState& run, Dos& dos, Console& console) {
  if (Failure failure = Read(dir, run, dos, console); failure.Failed()) return failure;
  return CheckNewsItem(run.item, run.news, run.settings);
}

Failure Prepare(const TempDir&, RunState& run, Dos& dos, Console& console) {
  ReadFirstItem(run, dos, console);
  run.layout.ansi = BuildAnsiTables(run.settings);
  PlanOutputFiles(run.output, run.settings, run.layout.ansi, run.item.options.board);
  return PrepareOutputFiles(run.output, run.settings, dos);
}

TEST(FailureTest, EachStageReturnsWhatFailed) {
  const std::string big = "Big\r\n" + std::string(kItemSizeLimit, 'b');
  const StageCase cases[] = {
      {"no settings name",
       {},
       [](const TempDir&, RunState& run, Dos& dos, Console& console) {
         run.settings.path.clear();
         return LoadSettings(run.settings, dos, console);
       },
       RunError::kNoSettingsName,
       FailureCase::kOnly,
       "",
       0,
       0},
      {"settings missing",
       {},
       [](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         run.settings.path = dir.Path("MISSING.CFG");
         return LoadSettings(run.settings, dos, console);
       },
       RunError::kSettingsOpenFailed,
       FailureCase::kOnly,
       "/MISSING.CFG",
       0,
       ENOENT},
      {"a word for a number",
       {{kBulletinCount, "ten"}},
       Load,
       RunError::kSettingsDamaged,
       FailureCase::kNotANumber,
       "/ORVO.CFG",
       kBulletinCount,
       0},
      {"a number out of range",
       {{kLayoutMode, "7"}},
       Load,
       RunError::kSettingsDamaged,
       FailureCase::kOutOfRange,
       "/ORVO.CFG",
       kLayoutMode,
       0},
      {"one file for both bulletins",
       {{kAsciiOutputName, "news.ans"}},
       Load,
       RunError::kSettingsDamaged,
       FailureCase::kSameOutputFile,
       "/ORVO.CFG",
       kAsciiOutputName,
       0},
      {"no news items",
       {{kInputExtension, "DOC"}},
       Find,
       RunError::kNoNewsItems,
       FailureCase::kOnly,
       "/*.DOC",
       0,
       0},
      {"a bulletin file among the items",
       {{kOutputPath, "@news/"}, {kAnsiOutputName, "X.TXT"}},
       Outputs,
       RunError::kSettingsDamaged,
       FailureCase::kColorIsInput,
       "news/X.TXT",
       kAnsiOutputName,
       0},
      {"an item gone",
       {},
       [](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         ReadFirstItem(run, dos, console);
         EXPECT_EQ(std::remove(dir.Path("news/ITEM.TXT").c_str()), 0);
         return ReadNewsItem(run.item, run.news, run.settings, dos);
       },
       RunError::kItemOpenFailed,
       FailureCase::kOnly,
       "/ITEM.TXT",
       0,
       ENOENT},
      {"an item too large",
       {},
       [&big](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         dir.Write("news/ITEM.TXT", big);
         return Read(dir, run, dos, console);
       },
       RunError::kItemTooLarge,
       FailureCase::kOnly,
       "/ITEM.TXT",
       0,
       0},
      {"an item grown too large since it was listed",
       {},
       [&big](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         ReadFirstItem(run, dos, console);
         dir.Write("news/ITEM.TXT", big);
         return ReadNewsItem(run.item, run.news, run.settings, dos);
       },
       RunError::kItemTooLarge,
       FailureCase::kOnly,
       "/ITEM.TXT",
       0,
       0},
      {"a headline too long",
       {},
       [](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         dir.Write("news/ITEM.TXT", std::string(31, 'H') + "\r\nbody\r\n");
         return Check(dir, run, dos, console);
       },
       RunError::kHeadlineTooLong,
       FailureCase::kOnly,
       "/ITEM.TXT",
       1,
       0},
      {"a body line too long",
       {},
       [](const TempDir& dir, RunState& run, Dos& dos, Console& console) {
         dir.Write("news/ITEM.TXT", "Head\r\nok\r\n" + std::string(64, 'b') + "\r\n");
         return Check(dir, run, dos, console);
       },
       RunError::kBodyLineTooLong,
       FailureCase::kOnly,
       "/ITEM.TXT",
       3,
       0},
      {"no output folder",
       {{kOutputPath, "@nowhere/"}},
       Prepare,
       RunError::kAnsiCreateFailed,
       FailureCase::kOnly,
       "nowhere/NEWS.ANS",
       0,
       ENOENT},
      {"a masthead missing",
       {{kAsciiMasthead, "@NOPE.ASC"}},
       Prepare,
       RunError::kMastheadCopyFailed,
       FailureCase::kOnly,
       "NOPE.ASC",
       0,
       ENOENT},
      {"an empty masthead line",
       {{kAnsiMasthead, ""}},
       Prepare,
       RunError::kMastheadCopyFailed,
       FailureCase::kEmptyMasthead,
       "/ORVO.CFG",
       kAnsiMasthead,
       0},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.MakeDir("news");
    dir.MakeDir("out");
    dir.Write("news/ITEM.TXT", "Headline\r\nBody\r\n");
    std::map<int, std::string> lines = c.settings;
    for (auto& [line, text] : lines) {
      if (text.starts_with('@')) text = dir.Path(text.substr(1));
    }
    dir.Write("ORVO.CFG",
              FixtureSettingsFile(lines, dir.Path("news") + "/", dir.Path("out") + "/"));
    RunState run;
    run.settings.path = dir.Path("ORVO.CFG");
    Dos dos = MakeHostDos();
    Console silent;
    silent.hold = true;
    const Failure failure = c.stage(dir, run, dos, silent);
    DosCloseFolder(run.news.folder);
    ReleaseSettings(run.settings, dos);
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_TRUE(failure.file.ends_with(c.file)) << failure.file;
    EXPECT_EQ(failure.file.empty(), std::string(c.file).empty()) << failure.file;
    EXPECT_EQ(failure.line, c.line);
    EXPECT_EQ(failure.sysErrno, c.sysErrno);
  }
}

}  // namespace
