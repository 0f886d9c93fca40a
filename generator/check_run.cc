#include "generator/check_run.h"

#include <algorithm>
#include <string>

#include "dos/dos_dir.h"
#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "generator/failure_text.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

// What the check found: the first code a run would end with, and the count.
struct CheckTally {
  RunError firstError = RunError::kNone;
  int problems = 0;
};

void Report(Console& console, CheckTally& tally, RunError code, const FailureText& failure) {
  ConsoleWriteHost(console, FormatFailure(failure) + "\n");
  ++tally.problems;
  if (tally.firstError == RunError::kNone) tally.firstError = code;
}

// "error N", N being the exit status a run would end with.
std::string ErrorText(RunError code) { return "error " + std::to_string(static_cast<int>(code)); }

// Reports the failure behind `code` as a run would meet it.
void ReportCode(Console& console, CheckTally& tally, const RunState& run, const Dos& dos,
                RunError code) {
  Report(console, tally, code, DescribeFailure(run, dos, code));
}

void CheckDeletions(RunState& run, Dos& dos, Console& console, CheckTally& tally) {
  for (int rank = run.settings.Number(kBulletinCount) + 1; rank <= run.filesFound; ++rank) {
    const std::string name = ItemFileName(run, rank);
    ConsoleWriteHost(console, "would delete " + DosHostName(dos, name) + "\n");
    if (!FitsDosName(name) || DosCheckDelete(dos, name) != 0) {
      run.failedName = name;
      ReportCode(console, tally, run, dos, RunError::kItemDeleteFailed);
    }
  }
}

void CheckItem(RunState& run, Dos& dos, Console& console, CheckTally& tally, int rank) {
  run.bulletinNumber = rank;
  if (RunError error = ReadNewsItem(run, dos); error != RunError::kNone) {
    ReportCode(console, tally, run, dos, error);
    return;
  }
  ForEachItemProblem(run.itemLines, [&](const ItemProblem& problem) {
    Report(console, tally, problem.code, DescribeItemProblem(run, dos, rank, problem));
    return true;
  });
}

// The output folder and files as the first bulletin needs them.
void CheckOutputs(RunState& run, Dos& dos, Console& console, CheckTally& tally) {
  const RunSettings& s = run.settings;
  const std::string names[] = {AnsiOutputFileName(s), AsciiOutputFileName(s)};
  const std::string mastheads[] = {s.Text(kAnsiMasthead), s.Text(kAsciiMasthead)};
  const RunError createFailed[] = {RunError::kAnsiCreateFailed, RunError::kAsciiCreateFailed};
  for (int k = 0; k < 2; ++k) {
    if (!FitsDosName(names[k]) || DosCheckReplace(dos, names[k]) != 0) {
      ReportCode(console, tally, run, dos, createFailed[k]);
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (!HasMasthead(mastheads[k])) continue;
    DosHandle handle = 0;
    if (FitsDosName(mastheads[k]) && DosOpen(dos, mastheads[k], 0, 0, &handle) == 0) {
      DosClose(dos, handle);
      continue;
    }
    run.failedName = mastheads[k];
    ReportCode(console, tally, run, dos, RunError::kMastheadCopyFailed);
  }
}

// The deletions, then every item a run keeps, with the output files where a
// run prepares them: once the first item is composed.
void CheckItems(RunState& run, Dos& dos, Console& console, CheckTally& tally) {
  CheckDeletions(run, dos, console, tally);
  run.bulletinTotal = std::min<int>(run.settings.Number(kBulletinCount), run.filesFound);
  for (int rank = 1; rank <= run.bulletinTotal; ++rank) {
    CheckItem(run, dos, console, tally, rank);
    if (rank == 1) CheckOutputs(run, dos, console, tally);
  }
}

void PrintSummary(Console& console, const RunState& run, const CheckTally& tally) {
  const int deleted = std::max(0, run.filesFound - run.settings.Number(kBulletinCount));
  std::string text = std::to_string(run.filesFound) + " news items found, " +
                     std::to_string(deleted) + " to delete, " + std::to_string(run.bulletinTotal) +
                     " to become bulletins; " + std::to_string(tally.problems) + " problem" +
                     (tally.problems == 1 ? "" : "s") + ". ";
  text += tally.firstError == RunError::kNone
              ? "A run would succeed."
              : "A run would end with " + ErrorText(tally.firstError) + ".";
  ConsoleLine(console, text);
}

}  // namespace

RunError CheckRun(RunState& run, Dos& dos, Console& console) {
  // The stages' own progress lines are not part of the check's report.
  Console silent;
  silent.hold = true;
  CheckTally tally;
  RunError error = LoadSettings(run, dos, silent);
  if (error == RunError::kNone) error = FindNewsItems(run, dos, silent);
  if (error != RunError::kNone) {
    ReportCode(console, tally, run, dos, error);
  } else {
    CheckItems(run, dos, console, tally);
  }
  DosCloseFolder(run.inputFolder);
  ReleaseSettings(run, dos);
  PrintSummary(console, run, tally);
  if (tally.firstError != RunError::kNone) {
    ConsoleFailure(console, "check: a run would end with " + ErrorText(tally.firstError));
  }
  return tally.firstError;
}
