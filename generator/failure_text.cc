#include "generator/failure_text.h"

#include <cerrno>

#include "config/config_reader.h"
#include "dos/dos_path.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

// The system's reason a file service failed on `dosName`.
std::string SystemReason(const Dos& dos, const std::string& dosName) {
  // A name the services would cut is refused before any system call.
  return DosReasonText(FitsDosName(dosName) ? dos.lastError : ENAMETOOLONG);
}

FailureText FileFailure(const Dos& dos, const std::string& dosName, std::string what) {
  return {DosHostName(dos, dosName), 0, std::move(what), SystemReason(dos, dosName)};
}

FailureText SettingsFailure(const RunSettings& settings, const RunFailure& failure, const Dos& dos,
                            RunError code) {
  const std::string file = DosHostName(dos, settings.path);
  switch (code) {
    case RunError::kNoSettingsName:
      return {"", 0, "no settings file named", "usage: orvo [OPTION]... CONFIGFILE"};
    case RunError::kSettingsOpenFailed:
      return FileFailure(dos, settings.path, "cannot open the settings file");
    case RunError::kSettingsReadFailed:
      return FileFailure(dos, settings.path, "cannot read the settings file");
    case RunError::kSettingsReadShort:
      return {file, 0, "the settings file was read short", ""};
    default:
      switch (failure.configProblem) {
        case ConfigProblem::kOutOfRange: {
          const std::string& text = settings.record.Field(failure.badConfigLine);
          if (!HasConfigNumber(text)) {
            return {file, failure.badConfigLine, "not a number", "\"" + text + "\""};
          }
          return {file, failure.badConfigLine, "value out of range", ""};
        }
        case ConfigProblem::kOutputIsInput: {
          const bool color = failure.badConfigLine == kAnsiOutputName;
          const std::string output =
              color ? AnsiOutputFileName(settings) : AsciiOutputFileName(settings);
          return {DosHostName(dos, output), 0,
                  std::string("the ") + (color ? "colour" : "plain") +
                      " bulletin file is an input file",
                  failure.inputFile};
        }
        case ConfigProblem::kSameOutputFile:
          return {file, kAsciiOutputName, "both bulletin files name one file",
                  DosHostName(dos, AnsiOutputFileName(settings))};
        default:
          return {file, 0, "not a whole settings file",
                  "it needs 29 lines and at most 32766 bytes"};
      }
  }
}

FailureText OutputFailure(const RunSettings& s, const RunFailure& failure, const Dos& dos,
                          RunError code) {
  const bool color = code == RunError::kAnsiCreateFailed || code == RunError::kAnsiWriteFailed;
  const std::string name = color ? AnsiOutputFileName(s) : AsciiOutputFileName(s);
  const std::string kind = color ? "colour" : "plain";
  switch (code) {
    case RunError::kAnsiCreateFailed:
    case RunError::kAsciiCreateFailed:
      return FileFailure(dos, name, "cannot create the " + kind + " bulletin file");
    case RunError::kMastheadCopyFailed:
      if (failure.badConfigLine != 0) {
        return {DosHostName(dos, s.path), failure.badConfigLine,
                "empty masthead line (write NONE for no masthead)", ""};
      }
      // The masthead, or the bulletin file when that is what failed.
      return FileFailure(dos, failure.failedName,
                         "cannot copy the masthead into its bulletin file");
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

FailureText DescribeItemProblem(const RunSettings& settings, const NewsItems& news, const Dos& dos,
                                int rank, const ItemProblem& problem) {
  const std::string name = ItemFileName(settings, news, rank);
  const std::string host = DosHostName(dos, name);
  const std::string found = std::to_string(problem.length);
  const std::string limit = std::to_string(problem.limit);
  switch (problem.code) {
    case RunError::kItemOpenFailed:
      return FileFailure(dos, name, "cannot open the news item");
    case RunError::kItemTooLarge:
      return {host, 0, "news item of " + found + " bytes, more than " + limit, ""};
    case RunError::kItemReadFailed:
      return FileFailure(dos, name, "cannot read the news item");
    case RunError::kHeadlineTooLong:
      return {host, 1, "headline of " + found + " columns, more than " + limit, ""};
    case RunError::kNoHeadline:
      return {host, 1, "no headline", "the item is empty or starts with an empty line"};
    default:
      return {host, problem.line,
              "line of " + found + " columns, more than " + limit + " (--wrap folds long lines)",
              ""};
  }
}

FailureText DescribeFailure(const RunState& run, const Dos& dos, RunError code) {
  const RunSettings& s = run.settings;
  switch (code) {
    case RunError::kNoNewsItems:
      return {DosHostName(dos, s.Text(kInputPath) + ItemPattern(s)), 0, "no news items match", ""};
    case RunError::kItemDeleteFailed:
      return FileFailure(dos, run.failure.failedName, "cannot delete the old news item");
    case RunError::kItemOpenFailed:
    case RunError::kItemTooLarge:
    case RunError::kItemReadFailed:
    case RunError::kHeadlineTooLong:
    case RunError::kNoHeadline:
    case RunError::kBodyLineTooLong:
      return DescribeItemProblem(s, run.news, dos, run.item.number, run.item.problem);
    case RunError::kAnsiCreateFailed:
    case RunError::kAsciiCreateFailed:
    case RunError::kOldOutputNotDeleted:
    case RunError::kMastheadCopyFailed:
    case RunError::kAnsiWriteFailed:
    case RunError::kAsciiWriteFailed:
      return OutputFailure(s, run.failure, dos, code);
    default:
      return SettingsFailure(s, run.failure, dos, code);
  }
}
