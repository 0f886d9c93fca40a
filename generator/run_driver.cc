#include "generator/run_driver.h"

#include <algorithm>

#include "dos/dos_folder.h"
#include "generator/ansi_colors.h"
#include "generator/bulletin_writer.h"
#include "generator/composer.h"
#include "generator/error_report.h"
#include "generator/failure_text.h"
#include "generator/layout_select.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

RunError ProduceBulletin(RunState& run, Dos& dos, int bulletin) {
  run.bulletinNumber = bulletin;
  SelectLayout(run, bulletin);
  RunError error = ReadNewsItem(run, dos);
  if (error == RunError::kNone) error = ComposeBulletin(run);
  if (error == RunError::kNone && bulletin == 1) error = PrepareOutputFiles(run, dos);
  if (error == RunError::kNone) error = WriteBulletin(run, dos, bulletin);
  return error;
}

RunError RunStages(RunState& run, Dos& dos, Console& console) {
  RunError error = LoadSettings(run, dos, console);
  if (error != RunError::kNone) return error;
  run.ansi = BuildAnsiTables(run.settings);
  run.colors = BuildColorSequences(run.settings, run.ansi);
  error = FindNewsItems(run, dos, console);
  if (error != RunError::kNone) return error;
  if (run.settings.Number(kBulletinCount) < run.filesFound) {
    error = DeleteSurplusItems(run, dos, console);
    if (error != RunError::kNone) return error;
  }
  run.bulletinTotal = std::min<int>(run.settings.Number(kBulletinCount), run.filesFound);
  for (int bulletin = 1; bulletin <= run.bulletinTotal; ++bulletin) {
    error = ProduceBulletin(run, dos, bulletin);
    if (error == RunError::kNone) continue;
    // Line by line, the bulletins before would have been written before this
    // item was read: a write that fails on them is the error to report.
    const RunError writeError = FlushOutputPair(dos, run.output);
    return writeError != RunError::kNone ? writeError : error;
  }
  return CommitOutputFiles(run, dos);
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
  run.random.seed(static_cast<unsigned>(RoundedSeconds(clock.LocalTime())));
  run.errorCode = RunStages(run, dos, console);
  if (run.errorCode != RunError::kNone) {
    // The old bulletin files stay as they were; the reason reported is the
    // failure's, not the clean-up's.
    const int reason = dos.lastError;
    AbandonOutputFiles(run, dos);
    dos.lastError = reason;
    ReportError(run, console);
    // A quiet run shows everything once it has failed.
    ConsoleFailure(console, FormatFailure(DescribeFailure(run, dos, run.errorCode)));
  } else {
    ConsoleLine(console, "Successful run! Thank you for using ORVO 2.0!");
    PrintCommonEnding(console);
    ConsoleDiscard(console);
  }
  // The next run on these settings may start.
  DosCloseFolder(run.inputFolder);
  ReleaseSettings(run, dos);
  return run.errorCode;
}
