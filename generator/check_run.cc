#include "generator/check_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>

#include "dos/dos_dir.h"
#include "dos/dos_file.h"
#include "dos/dos_folder.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "generator/ansi_colors.h"
#include "generator/charset_warning.h"
#include "generator/failure_text.h"
#include "generator/inputs_as_outputs.h"
#include "generator/load_config.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"
#include "generator/png_picture.h"

namespace {

// A check under way: the run it foresees, the first error that run would end
// with, and the problems found.
struct Check {
  RunState& run;
  Dos& dos;
  Console& console;
  RunError firstError = RunError::kNone;
  int problems = 0;
};

void Report(Check& check, const Failure& failure) {
  ConsoleHostLine(check.console, FormatFailure(DescribeFailure(failure, check.dos)));
  ++check.problems;
  if (check.firstError == RunError::kNone) check.firstError = failure.code;
}

// "error N", N being the exit status a run would end with.
std::string ErrorText(RunError code) { return "error " + std::to_string(static_cast<int>(code)); }

void CheckDeletions(Check& check) {
  const RunState& run = check.run;
  for (int rank = run.settings.Number(kBulletinCount) + 1; rank <= run.news.filesFound; ++rank) {
    std::string name = ItemFileName(run.settings, run.news, rank);
    ConsoleHostLine(check.console, "would delete " + DosHostName(check.dos, name));
    if (!FitsDosName(name) || CheckDeleteNewsItem(run.settings, run.news, check.dos, rank) != 0) {
      Report(check, FileFailure(RunError::kItemDeleteFailed, check.dos, std::move(name)));
    }
  }
}

void CheckItem(Check& check, int rank) {
  RunState& run = check.run;
  run.item.number = rank;
  if (Failure failure = ReadNewsItem(run.item, run.news, run.settings, check.dos);
      failure.Failed()) {
    Report(check, failure);
    return;
  }
  // Warnings, not problems: the item may well be meant as it is.
  if (auto warning = Windows1252Warning(run.settings, run.news, check.dos, run.item)) {
    ConsoleHostLine(check.console, FormatFailure(*warning));
  }
  const std::string file = DosHostName(check.dos, ItemFileName(run.settings, run.news, rank));
  for (const ControlCharacter& control : run.item.controls) {
    ConsoleHostLine(check.console, FormatFailure({file, control.line,
                                                  "warning: control character " +
                                                      std::to_string(control.code) + " shown as ?",
                                                  ""}));
  }
  ForEachItemProblem(
      run.item.Lines(),
      [&](const Failure& problem) {
        Report(check, ItemFailure(problem, run.settings, run.news, rank));
        return true;
      },
      run.item.lineStore.longest);
}

// The output folder and files as the first bulletin needs them.
void CheckOutputs(Check& check) {
  const RunSettings& s = check.run.settings;
  Dos& dos = check.dos;
  for (const OutputTarget& target : check.run.output.targets) {
    if (CheckOutputFile(dos, target) != 0) {
      Report(check, FileFailure(target.createFailed, dos, target.name));
    }
  }
  for (int line : {kAnsiMasthead, kAsciiMasthead}) {
    if (!HasMasthead(s.Text(line))) continue;
    DosHandle handle = 0;
    if (Failure failure = OpenMasthead(dos, s, line, &handle); failure.Failed()) {
      Report(check, failure);
      continue;
    }
    DosClose(dos, handle);
  }
}

// Why a file of `format` cannot be made on this machine (its library cannot
// be loaded); empty when it can.
std::string FormatProblem(OutputFormat format) {
  return format == OutputFormat::kPng ? PngLibraryProblem() : std::string();
}

// The files made from the colour file once every bulletin is in it: a run
// fails on them last.
void CheckMadeFiles(Check& check) {
  for (const OutputTarget& target : check.run.output.targets) {
    std::string problem = FormatProblem(target.format);
    if (problem.empty()) continue;
    Report(check, {.code = target.writeFailed,
                   .kind = FailureCase::kNotMade,
                   .file = target.name,
                   .detail = std::move(problem)});
  }
}

void PrintHostLine(Check& check, const std::string& what, const std::string& dosName) {
  ConsoleHostLine(check.console, what + " " + DosHostName(check.dos, dosName));
}

// What a run would write and show: each bulletin file (replaced or made
// anew), each masthead, and the items that become bulletins in their order.
void PrintPlan(Check& check) {
  const RunState& run = check.run;
  const RunSettings& s = run.settings;
  for (const OutputTarget& target : run.output.targets) {
    const std::string& name = target.name;
    ResolvedName resolved;
    struct stat info;
    const bool exists = target.hostName ? lstat(name.c_str(), &info) == 0
                                        : FitsDosName(name) &&
                                              ResolveDosName(check.dos, name, &resolved) == 0 &&
                                              resolved.leafFound;
    const std::string what = exists ? "would replace " : "would create ";
    ConsoleHostLine(check.console, what + (target.hostName ? name : DosHostName(check.dos, name)));
  }
  for (int line : {kAnsiMasthead, kAsciiMasthead}) {
    if (HasMasthead(s.Text(line)) && !s.Text(line).empty()) {
      PrintHostLine(check, "masthead", s.Text(line));
    }
  }
  for (int rank = 1; rank <= run.news.bulletinTotal; ++rank) {
    PrintHostLine(check, "would show", ItemFileName(s, run.news, rank));
  }
}

// What a run would do, the deletions, then every item a run keeps, with the
// output files where a run prepares them: once the first item is composed.
void CheckItems(Check& check) {
  NewsItems& news = check.run.news;
  news.bulletinTotal = std::min<int>(check.run.settings.Number(kBulletinCount), news.filesFound);
  PrintPlan(check);
  CheckDeletions(check);
  for (int rank = 1; rank <= news.bulletinTotal; ++rank) {
    CheckItem(check, rank);
    if (rank == 1) CheckOutputs(check);
  }
  CheckMadeFiles(check);
}

void PrintSummary(const Check& check) {
  const NewsItems& news = check.run.news;
  const int deleted = std::max(0, news.filesFound - check.run.settings.Number(kBulletinCount));
  std::string text = std::to_string(news.filesFound) + " news items found, " +
                     std::to_string(deleted) + " to delete, " + std::to_string(news.bulletinTotal) +
                     " to become bulletins; " + std::to_string(check.problems) + " problem" +
                     (check.problems == 1 ? "" : "s") + ". ";
  text += check.firstError == RunError::kNone
              ? "A run would succeed."
              : "A run would end with " + ErrorText(check.firstError) + ".";
  ConsoleLine(check.console, text);
}

}  // namespace

RunError CheckRun(RunState& run, Dos& dos, Console& console) {
  // The stages' own progress lines are not part of the check's report.
  Console silent;
  silent.hold = true;
  Check check{run, dos, console};
  Failure failure = LoadSettings(run.settings, dos, silent);
  if (!failure.Failed()) {
    run.layout.ansi = BuildAnsiTables(run.settings);
    PlanOutputFiles(run.output, run.settings, run.layout.ansi, run.item.options.board);
    failure = FindNewsItems(run.news, run.settings, dos, silent);
  }
  if (!failure.Failed())
    failure = CheckOutputsAreNotInputs(run.news, run.settings, run.output, dos);
  if (failure.Failed()) {
    Report(check, failure);
  } else {
    CheckItems(check);
  }
  DosCloseFolder(run.news.folder);
  ReleaseSettings(run.settings, dos);
  PrintSummary(check);
  if (check.firstError != RunError::kNone) {
    ConsoleFailure(console, "check: a run would end with " + ErrorText(check.firstError));
  }
  return check.firstError;
}
