#include "generator/error_report.h"

#include <string>

namespace {

// Message lines of the codes whose texts are fixed; the codes that name a
// file or a settings line are built in PrintMessage.
struct FixedMessage {
  RunError code;
  const char* line1;
  const char* line2;  // nullptr: the code has one line
};

constexpr FixedMessage kFixedMessages[] = {
    {RunError::kNoSettingsName, "You failed to specify a configuration file name.",
     "ORVO is invoked as \xFE ORVO filename.cfg \xFE (path may be included)."},
    {RunError::kSettingsOpenFailed, "Unable to open configuration file.",
     "Make sure that spelling and path are given correctly."},
    {RunError::kSettingsReadFailed, "Cannot read configuration file. Exists but is unreadable.",
     "This error may be corrected by increasing DOS' FILES=? statement."},
    {RunError::kNoNewsItems, "No files to process in given extension and path.",
     "Check the path and run ORVOCFG.EXE once again."},
    {RunError::kSettingsReadShort, "Unable to close CFG file.",
     "Re-run ORVOCFG.EXE and use a different CFG output filename."},
    {RunError::kItemDeleteFailed, "Unable to delete old data files.",
     "Insure that the READ-ONLY flag is not set on these files."},
    {RunError::kItemTooLarge, "File to be processed is in excess of 15,000 bytes!",
     "Use a smaller file or convert this file into smaller fragments."},
    {RunError::kItemReadFailed, "Unresolved error reading a data file.", nullptr},
    {RunError::kAnsiCreateFailed, "Unresolved error creating/writing to color output file.",
     nullptr},
    {RunError::kAsciiCreateFailed, "Unresolved error creating/writing to ASCII output file.",
     nullptr},
    {RunError::kOldOutputNotDeleted, "Error deleting old ASCII/ANSI output file(s).",
     "Insure that the path given is correct."},
    {RunError::kMastheadCopyFailed, "Error copying ASCII/ANSI header files.",
     "Make sure that paths given are correct."},
    {RunError::kAnsiWriteFailed, "Error writing to color output file.",
     "Out of disk space or unresolved internal error."},
    {RunError::kAsciiWriteFailed,
     "Error writing to ASCII output file.:", "Out of disk space or unresolved internal error."},
};

const std::string& ItemName(const NewsItems& news, int number) {
  static const std::string kNone;
  int index = number - 1;
  if (index < 0 || index >= static_cast<int>(news.names.size())) return kNone;
  return news.names[index];
}

// The second line of the damaged settings' message.
void PrintConfigProblem(const RunFailure& failure, Console& console) {
  switch (failure.configProblem) {
    case ConfigProblem::kIncomplete:
      ConsoleLine(console, "Re-run ORVOCFG and save the configuration again.");
      break;
    case ConfigProblem::kOutOfRange:
      ConsoleLine(console, "Line " + std::to_string(failure.badConfigLine) +
                               " of the configuration file holds a value out of range.");
      break;
    case ConfigProblem::kSameOutputFile:
      ConsoleLine(console, "Lines 3 and 4 of the configuration file name the same output file.");
      break;
    case ConfigProblem::kOutputIsInput:
      ConsoleLine(console, "Line " + std::to_string(failure.badConfigLine) +
                               " of the configuration file names an input file as output.");
      break;
  }
}

// Line 1 with the current item's name between two fixed texts.
void PrintNamedLine(Console& console, const char* before, const std::string& name,
                    const char* after) {
  ConsoleWrite(console, before);
  ConsoleWriteHost(console, name);
  ConsoleLine(console, after);
}

void PrintMessage(const RunState& run, Console& console) {
  const std::string& name = ItemName(run.news, run.item.number);
  switch (run.failure.code) {
    case RunError::kSettingsDamaged:
      ConsoleLine(console, "Configuration file is incomplete or damaged.");
      PrintConfigProblem(run.failure, console);
      return;
    case RunError::kItemOpenFailed:
      // The full name names a host file: printed as the host spells it.
      ConsoleWrite(console, "Unable to open ");
      ConsoleWriteHost(console, run.settings.Text(kInputPath) + name);
      ConsoleLine(console, ".");
      return;
    case RunError::kHeadlineTooLong:
      PrintNamedLine(console, "The headline in ", name, " is too long.");
      ConsoleLine(console, "Reduce the length of the headline to 30 characters or less.");
      return;
    case RunError::kNoHeadline:
      PrintNamedLine(console, "The file ", name, " file has NO header.");
      ConsoleLine(console, "Add a header or delete leading blankline.");
      return;
    case RunError::kBodyLineTooLong:
      PrintNamedLine(console, "ORVO has encountered a line too long to be processed in ", name,
                     ".");
      ConsoleLine(console, "All lines must be <= 63 characters. Reduce the line length.");
      return;
    default:
      break;
  }
  for (const FixedMessage& message : kFixedMessages) {
    if (message.code != run.failure.code) continue;
    ConsoleLine(console, message.line1);
    if (message.line2 != nullptr) ConsoleLine(console, message.line2);
    return;
  }
}

}  // namespace

void PrintCommonEnding(Console& console) {
  ConsoleLine(console);
  ConsoleLine(console, "Thank you for using ORVO 2.0!");
}

void ReportError(const RunState& run, Console& console) {
  ConsoleBell(console);
  ConsoleLine(console);
  ConsoleLine(console);
  ConsoleLine(console, "An ERROR has occurred!!!!!");
  ConsoleWrite(console, "Error decription: ");
  PrintMessage(run, console);
  ConsoleLine(console);
  ConsoleLine(console, "Please refer to your manual for further assistance.");
  ConsoleLine(console, "If problems persist, PLEASE contact one of the support sites.");
  ConsoleLine(console);
  PrintCommonEnding(console);
}
