#include "generator/failure_text.h"

#include <cerrno>
#include <cstring>

#include "dos/dos_path.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

// The system's reason a file service failed on `dosName`.
std::string SystemReason(const Dos& dos, const std::string& dosName) {
  // A name the services would cut is refused before any system call.
  return std::strerror(FitsDosName(dosName) ? dos.lastError : ENAMETOOLONG);
}

FailureText FileFailure(const Dos& dos, const std::string& dosName, std::string what) {
  return {DosHostName(dos, dosName), 0, std::move(what), SystemReason(dos, dosName)};
}

FailureText SettingsFailure(const RunState& run, const Dos& dos, int code) {
  const std::string file = DosHostName(dos, run.settings.path);
  switch (code) {
    case 1:
      return {"", 0, "no settings file named", "usage: orvo [OPTION]... CONFIGFILE"};
    case 2:
      return FileFailure(dos, run.settings.path, "cannot open the settings file");
    case 3:
      return FileFailure(dos, run.settings.path, "cannot read the settings file");
    case 6:
      return {file, 0, "the settings file was read short", ""};
    default:
      switch (run.configProblem) {
        case ConfigProblem::kOutOfRange:
          return {file, run.badConfigLine, "value out of range", ""};
        case ConfigProblem::kSameOutputFile:
          return {file, kAsciiOutputName, "both bulletin files name one file",
                  DosHostName(dos, AnsiOutputFileName(run.settings))};
        default:
          return {file, 0, "not a whole settings file",
                  "it needs 29 lines and at most 32766 bytes"};
      }
  }
}

FailureText OutputFailure(const RunState& run, const Dos& dos, int code) {
  const RunSettings& s = run.settings;
  const bool colour = code == 14 || code == 18;
  const std::string name = colour ? AnsiOutputFileName(s) : AsciiOutputFileName(s);
  const std::string kind = colour ? "colour" : "plain";
  switch (code) {
    case 14:
    case 15:
      return FileFailure(dos, name, "cannot create the " + kind + " bulletin file");
    case 17:
      // The masthead, or the bulletin file when that is what failed.
      return FileFailure(dos, run.failedName, "cannot copy the masthead into its bulletin file");
    default:
      return FileFailure(dos, name, "cannot write the " + kind + " bulletin file");
  }
}

}  // namespace

std::string FormatFailure(const FailureText& failure) {
  std::string text = failure.file;
  if (failure.line > 0) text += ":" + std::to_string(failure.line);
  if (!text.empty()) text += ": ";
  text += failure.what;
  if (!failure.reason.empty()) text += ": " + failure.reason;
  return text;
}

FailureText DescribeItemProblem(const RunState& run, const Dos& dos, int rank,
                                const ItemProblem& problem) {
  const std::string name = ItemFileName(run, rank);
  const std::string host = DosHostName(dos, name);
  const std::string found = std::to_string(problem.length);
  const std::string limit = std::to_string(problem.limit);
  switch (problem.code) {
    case 8:
      return FileFailure(dos, name, "cannot open the news item");
    case 9:
      return {host, 0, "news item of " + found + " bytes, more than " + limit, ""};
    case 10:
      return FileFailure(dos, name, "cannot read the news item");
    case 11:
      return {host, 1, "headline of " + found + " columns, more than " + limit, ""};
    case 12:
      return {host, 1, "no headline", "the item is empty or starts with an empty line"};
    default:
      return {host, problem.line,
              "line of " + found + " columns, more than " + limit + " (--wrap folds long lines)",
              ""};
  }
}

FailureText DescribeFailure(const RunState& run, const Dos& dos, int code) {
  const RunSettings& s = run.settings;
  if (code == 4)
    return {DosHostName(dos, s.Text(kInputPath) + ItemPattern(s)), 0, "no news items match", ""};
  if (code == 7) return FileFailure(dos, run.failedName, "cannot delete the old news item");
  if (code >= 8 && code <= 13)
    return DescribeItemProblem(run, dos, run.bulletinNumber, run.itemProblem);
  if (code >= 14) return OutputFailure(run, dos, code);
  return SettingsFailure(run, dos, code);
}
