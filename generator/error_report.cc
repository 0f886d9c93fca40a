#include "generator/error_report.h"

#include "generator/failure_text.h"

namespace {

// A line of the report: its text in code page 437, the names in it as the
// host spells them.
void PrintReportLine(const char* pattern, const Failure& failure, Console& console) {
  ExpandWording(pattern, failure, [&console](std::string_view piece, bool host) {
    if (host) {
      ConsoleWriteHost(console, piece);
    } else {
      ConsoleWrite(console, piece);
    }
  });
  ConsoleLine(console);
}

}  // namespace

void PrintCommonEnding(Console& console) {
  ConsoleLine(console);
  ConsoleLine(console, "Thank you for using ORVO 2.0!");
}

void ReportError(const Failure& failure, Console& console) {
  const FailureWording& wording = WordingOf(failure);
  ConsoleBell(console);
  ConsoleLine(console);
  ConsoleLine(console);
  ConsoleLine(console, "An ERROR has occurred!!!!!");
  ConsoleWrite(console, "Error decription: ");
  PrintReportLine(wording.report1, failure, console);
  if (wording.report2 != nullptr) PrintReportLine(wording.report2, failure, console);
  ConsoleLine(console);
  ConsoleLine(console, "Please refer to your manual for further assistance.");
  ConsoleLine(console, "If problems persist, PLEASE contact one of the support sites.");
  ConsoleLine(console);
  PrintCommonEnding(console);
}
