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
Failure ProduceBulletin(RunState& run, Dos& dos) {
  CurrentItem& item = run.item;
  if (SelectLayout(run.layout, run.settings, item.number)) {
    EncodePieces(run.layout.pieces, run.output.encoders);
  }
  Failure failure = ReadNewsItem(item, run.news, run.settings, dos);
  if (!failure.Failed()) failure = CheckNewsItem(item, run.news, run.settings);
  if (failure.Failed()) return failure;
  ComposeBulletin(item, run.layout, run.news.dateText[item.number - 1]);
  if (item.number == 1) {
    run.output.title = item.Lines().front();
    failure = PrepareOutputFiles(run.output, run.settings, dos);
  }
  if (failure.Failed()) return failure;
  const bool last = item.number == run.news.bulletinTotal;
  return WriteBulletin(run.output, item.bulletin, run.layout, run.settings, dos, last);
}

bool IsPreview(const RunState& run) { return !run.output.options.previewFile.empty(); }

// A preview deletes nothing.
bool HasSurplusItems(const RunState& run) {
  return !IsPreview(run) && run.settings.Number(kBulletinCount) < run.news.filesFound;
}

// Temporary files a killed run left beside the bulletin files go in every
// run that has read their names, also in one that fails later.
void RemoveStaleOutputTemps(const RunState& run, const Failure& loaded, Dos& dos) {
  const bool namesRead = !loaded.Failed() || (loaded.code == RunError::kSettingsDamaged &&
                                              loaded.kind != FailureCase::kIncomplete);
  if (!namesRead || IsPreview(run)) return;
  DosRemoveStaleTemps(dos, AnsiOutputFileName(run.settings));
  DosRemoveStaleTemps(dos, AsciiOutputFileName(run.settings));
}

// The settings, the colours and the news items, the oldest beyond the count
// known to be deletable.
Failure FindWork(RunState& run, Dos& dos, Console& console) {
  Failure failure = LoadSettings(run.settings, dos, console);
  RemoveStaleOutputTemps(run, failure, dos);
  if (failure.Failed()) return failure;
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);
  PlanOutputFiles(run.output, run.settings, run.layout.ansi, run.item.options.board);
  failure = FindNewsItems(run.news, run.settings, dos, console);
  if (!failure.Failed())
    failure = CheckOutputsAreNotInputs(run.news, run.settings, run.output, dos);
  if (failure.Failed() || !HasSurplusItems(run)) return failure;
  return CheckSurplusItems(run.news, run.settings, dos);
}

// Every bulletin, from the newest item.
Failure ProduceBulletins(RunState& run, Dos& dos) {
  NewsItems& news = run.news;
  news.bulletinTotal = std::min<int>(run.settings.Number(kBulletinCount), news.filesFound);
  SeedLayoutDraws(run.layout, news);
  for (int bulletin = 1; bulletin <= news.bulletinTotal; ++bulletin) {
    run.item.number = bulletin;
    Failure failure = ProduceBulletin(run, dos);
    if (!failure.Failed()) continue;
    // Line by line, the bulletins before a failed item were written before
    // it was read: a write failing on them is the failure that stands.
    if (Failure written = FlushOutputSet(dos, run.output.set); written.Failed()) return written;
    return failure;
  }
  return {};
}

// The stages in their order; the output files are put in place when all
// succeeded, else removed, and only then are the surplus items deleted.
Failure RunStages(RunState& run, Dos& dos, Console& console) {
  Failure failure = FindWork(run, dos, console);
  if (!failure.Failed()) failure = ProduceBulletins(run, dos);
  if (!failure.Failed()) failure = CommitOutputFiles(run.output, dos);
  if (!failure.Failed() && HasSurplusItems(run)) {
    failure = DeleteSurplusItems(run.news, run.settings, dos, console);
  }
  if (failure.Failed()) AbandonOutputFiles(run.output, dos);
  return failure;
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
  const Failure failure = RunStages(run, dos, console);
  if (failure.Failed()) {
    ReportError(failure, console);
    // A quiet run shows everything once it has failed.
    ConsoleFailure(console, FormatFailure(DescribeFailure(failure, dos)));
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

RunError PreviewOrvo(RunState& run, Dos& dos, Console& console, const Clock& clock) {
  run.layout.random.seed(static_cast<unsigned>(RoundedSeconds(clock.LocalTime())));
  Console silent;
  silent.hold = true;
  silent.diagnostics = console.diagnostics;
  const Failure failure = RunStages(run, dos, silent);
  if (failure.Failed()) ConsoleFailure(console, FormatFailure(DescribeFailure(failure, dos)));
  DosCloseFolder(run.news.folder);
  ReleaseSettings(run.settings, dos);
  return failure.code;
}
