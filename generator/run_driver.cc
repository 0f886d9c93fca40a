#include "generator/run_driver.h"

#include <algorithm>

#include "dos/dos_folder.h"
#include "dos/dos_replace.h"
#include "generator/ansi_colors.h"
#include "generator/bulletin_writer.h"
#include "generator/composer.h"
#include "generator/error_report.h"
#include "generator/failure_text.h"
#include "generator/inputs_as_outputs.h"
#include "generator/layout_select.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

// Item `run.item.number` made into its bulletin and written; the output
// files are prepared once the first item is composed.
RunError ProduceBulletin(RunState& run, Dos& dos) {
  CurrentItem& item = run.item;
  SelectLayout(run.layout, run.settings, item.number);
  RunError error = ReadNewsItem(item, run.news, run.settings, dos);
  if (error == RunError::kNone) {
    error = ComposeBulletin(item, run.layout, run.news.dateText[item.number - 1]);
  }
  if (error == RunError::kNone && item.number == 1) {
    error = PrepareOutputFiles(run.output, run.failure, run.settings, dos);
  }
  if (error == RunError::kNone) {
    const bool last = item.number == run.news.bulletinTotal;
    error = WriteBulletin(run.output, item.bulletin, run.layout, run.settings, dos, last);
  }
  return error;
}

bool HasSurplusItems(const RunState& run) {
  return run.settings.Number(kBulletinCount) < run.news.filesFound;
}

// Temporary files a killed run left beside the bulletin files go in every
// run that has read their names, also in one that fails later.
void RemoveStaleOutputTemps(const RunState& run, RunError loaded, Dos& dos) {
  const bool namesRead =
      loaded == RunError::kNone || (loaded == RunError::kSettingsDamaged &&
                                    run.failure.configProblem != ConfigProblem::kIncomplete);
  if (!namesRead) return;
  DosRemoveStaleTemps(dos, AnsiOutputFileName(run.settings));
  DosRemoveStaleTemps(dos, AsciiOutputFileName(run.settings));
}

// The settings, the colours and the news items, the oldest beyond the count
// known to be deletable.
RunError FindWork(RunState& run, Dos& dos, Console& console) {
  RunError error = LoadSettings(run.settings, run.failure, dos, console);
  RemoveStaleOutputTemps(run, error, dos);
  if (error != RunError::kNone) return error;
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildColorSequences(run.settings, run.layout.ansi);
  error = FindNewsItems(run.news, run.settings, dos, console);
  if (error == RunError::kNone) {
    error = CheckOutputsAreNotInputs(run.failure, run.news, run.settings, dos);
  }
  if (error != RunError::kNone) return error;
  if (HasSurplusItems(run)) error = CheckSurplusItems(run.failure, run.news, run.settings, dos);
  return error;
}

// Every bulletin, from the newest item.
RunError ProduceBulletins(RunState& run, Dos& dos) {
  NewsItems& news = run.news;
  news.bulletinTotal = std::min<int>(run.settings.Number(kBulletinCount), news.filesFound);
  for (int bulletin = 1; bulletin <= news.bulletinTotal; ++bulletin) {
    run.item.number = bulletin;
    if (RunError error = ProduceBulletin(run, dos); error != RunError::kNone) return error;
  }
  return RunError::kNone;
}

// The stages in their order; the output files are put in place when all
// succeeded, else removed, and only then are the surplus items deleted.
RunError RunStages(RunState& run, Dos& dos, Console& console) {
  RunError error = FindWork(run, dos, console);
  if (error == RunError::kNone) error = ProduceBulletins(run, dos);
  if (error == RunError::kNone) error = CommitOutputFiles(run.output, dos);
  if (error == RunError::kNone && HasSurplusItems(run)) {
    error = DeleteSurplusItems(run.failure, run.news, run.settings, dos, console);
  }
  if (error != RunError::kNone) error = AbandonOutputFiles(run.output, dos, error);
  return error;
}

}  // namespace

void PrintBanner(Console& console) {
  ConsoleLine(console,
              "ORVO 2.0 \xC4 news bulletins for your board, framed in colour and plain text");
  ConsoleLine(console);
  ConsoleLine(console);
  ConsoleLine(console, std::string(30, ' ') + "\xFE Vendrel \xFE");
  ConsoleLine(console);
}

RunError RunOrvo(RunState& run, Dos& dos, Console& console, const Clock& clock) {
  run.layout.random.seed(static_cast<unsigned>(RoundedSeconds(clock.LocalTime())));
  RunFailure& failure = run.failure;
  failure.code = RunStages(run, dos, console);
  if (failure.code != RunError::kNone) {
    ReportError(run, console);
    // A quiet run shows everything once it has failed.
    ConsoleFailure(console, FormatFailure(DescribeFailure(run, dos, failure.code)));
  } else {
    ConsoleLine(console, "Successful run! Thank you for using ORVO 2.0!");
    PrintCommonEnding(console);
    ConsoleDiscard(console);
  }
  // The next run on these settings may start.
  DosCloseFolder(run.news.folder);
  ReleaseSettings(run.settings, dos);
  return failure.code;
}
