#include "generator/failure_text.h"

#include <cctype>
#include <cerrno>
#include <utility>

#include "config/config_fields.h"
#include "dos/dos_path.h"

namespace {

using enum RunError;
using enum FailureCase;

constexpr FailureWording kWordings[] = {
    {kNoSettingsName, kOnly, "You failed to specify a configuration file name.",
     "ORVO is invoked as \xFE ORVO filename.cfg \xFE (path may be included).",
     "no settings file named", "usage: orvo [OPTION]... CONFIGFILE", false},
    {kSettingsOpenFailed, kOnly, "Unable to open configuration file.",
     "Make sure that spelling and path are given correctly.", "cannot open the settings file",
     "{errno}", false},
    {kSettingsOpenFailed, kNotTrusted, "Unable to open configuration file.",
     "Run ORVO as the board's user, or give the file and its folders to root.", "not trusted",
     "{detail}", false},
    {kSettingsReadFailed, kOnly, "Cannot read configuration file. Exists but is unreadable.",
     "This error may be corrected by increasing DOS' FILES=? statement.",
     "cannot read the settings file", "{errno}", false},
    {kNoNewsItems, kOnly, "No files to process in given extension and path.",
     "Check the path and run ORVOCFG.EXE once again.", "no news items match", "", false},
    {kNoNewsItems, kFolderRefused, "No files to process in given extension and path.",
     "Check the path and run ORVOCFG.EXE once again.", "no news items match", "{errno}", false},
    {kSettingsDamaged, kIncomplete, "Configuration file is incomplete or damaged.",
     "Re-run ORVOCFG and save the configuration again.", "not a whole settings file",
     "{detail}; it needs 29 lines and at most 32766 bytes", false},
    {kSettingsDamaged, kNotANumber, "Configuration file is incomplete or damaged.",
     "Line {line} of the configuration file holds a value out of range.", "not a number",
     "\"{detail}\"", true},
    {kSettingsDamaged, kOutOfRange, "Configuration file is incomplete or damaged.",
     "Line {line} of the configuration file holds a value out of range.",
     "{field} is {detail}, must be {range}", "", true},
    {kSettingsDamaged, kSameOutputFile, "Configuration file is incomplete or damaged.",
     "Lines 3 and 4 of the configuration file name the same output file.",
     "both bulletin files name one file", "{detail}", true},
    // The file is the bulletin file, the line the settings line naming it.
    {kSettingsDamaged, kColorIsInput, "Configuration file is incomplete or damaged.",
     "Line {line} of the configuration file names an input file as output.",
     "the colour bulletin file is an input file", "{detail}", false},
    {kSettingsDamaged, kPlainIsInput, "Configuration file is incomplete or damaged.",
     "Line {line} of the configuration file names an input file as output.",
     "the plain bulletin file is an input file", "{detail}", false},
    {kSettingsReadShort, kOnly, "Unable to close CFG file.",
     "Re-run ORVOCFG.EXE and use a different CFG output filename.",
     "the settings file was read short", "", false},
    {kItemDeleteFailed, kOnly, "Unable to delete old data files.",
     "Insure that the READ-ONLY flag is not set on these files.", "cannot delete the old news item",
     "{errno}", false},
    {kItemOpenFailed, kOnly, "Unable to open {file}.", nullptr, "cannot open the news item",
     "{errno}", false},
    {kItemTooLarge, kOnly, "File to be processed is in excess of 15,000 bytes!",
     "Use a smaller file or convert this file into smaller fragments.",
     "news item of {found} bytes, more than {limit}", "", false},
    {kItemReadFailed, kOnly, "Unresolved error reading a data file.", nullptr,
     "cannot read the news item", "{errno}", false},
    {kHeadlineTooLong, kOnly, "The headline in {detail} is too long.",
     "Reduce the length of the headline to 30 characters or less.",
     "headline of {found} columns, more than {limit}", "", true},
    {kNoHeadline, kOnly, "The file {detail} file has NO header.",
     "Add a header or delete leading blankline.", "no headline",
     "the item is empty or starts with an empty line", true},
    {kBodyLineTooLong, kOnly, "ORVO has encountered a line too long to be processed in {detail}.",
     "All lines must be <= 63 characters. Reduce the line length.",
     "line of {found} columns, more than {limit} (--wrap folds long lines)", "", true},
    {kAnsiCreateFailed, kOnly, "Unresolved error creating/writing to color output file.", nullptr,
     "cannot create the colour bulletin file", "{errno}", false},
    {kAsciiCreateFailed, kOnly, "Unresolved error creating/writing to ASCII output file.", nullptr,
     "cannot create the plain bulletin file", "{errno}", false},
    {kOldOutputNotDeleted, kOnly, "Error deleting old ASCII/ANSI output file(s).",
     "Insure that the path given is correct.", nullptr, "", false},
    {kMastheadCopyFailed, kOnly, "Error copying ASCII/ANSI header files.",
     "Make sure that paths given are correct.", "cannot copy the masthead into its bulletin file",
     "{errno}", false},
    {kMastheadCopyFailed, kEmptyMasthead, "Error copying ASCII/ANSI header files.",
     "Make sure that paths given are correct.", "empty masthead line (write NONE for no masthead)",
     "", true},
    {kAnsiWriteFailed, kOnly, "Error writing to color output file.",
     "Out of disk space or unresolved internal error.", "cannot write the colour bulletin file",
     "{errno}", false},
    {kAsciiWriteFailed, kOnly,
     "Error writing to ASCII output file.:", "Out of disk space or unresolved internal error.",
     "cannot write the plain bulletin file", "{errno}", false},
    {kExtraCreateFailed, kOnly, "Unresolved error creating/writing to extra output file.", nullptr,
     "cannot create the bulletin file", "{errno}", false},
    {kExtraCreateFailed, kExtraIsInput, "Unresolved error creating/writing to extra output file.",
     nullptr, "the bulletin file is an input or another bulletin file", "{detail}", false},
    {kExtraWriteFailed, kOnly, "Error writing to extra output file.",
     "Out of disk space or unresolved internal error.", "cannot write the bulletin file", "{errno}",
     false},
    {kExtraWriteFailed, kNotMade, "Error writing to extra output file.",
     "Out of disk space or unresolved internal error.", "cannot draw the bulletin file", "{detail}",
     false},
    {kSettingsStillLocked, kOnly, "Configuration file is locked by another program.",
     "Gave up waiting after {limit} s; see the --lock-wait option.",
     "still locked after {limit} s by process {found}", "", false},
    {kSettingsStillLocked, kHolderUnknown, "Configuration file is locked by another program.",
     "Gave up waiting after {limit} s; see the --lock-wait option.", "still locked after {limit} s",
     "", false},
    // The file is the settings file of the run that ran out.
    {kOutOfMemory, kOnly, "Out of memory.", "Close other programs or give ORVO more memory.",
     "out of memory", "", false},
};

// The value of placeholder `key` and whether it is a host name.
std::pair<std::string, bool> ValueOf(std::string_view key, const Failure& f) {
  if (key == "file") return {f.file, true};
  if (key == "line") return {std::to_string(f.line), false};
  if (key == "found") return {std::to_string(f.found), false};
  if (key == "limit") return {std::to_string(f.limit), false};
  if (key == "detail") return {f.detail, true};
  if (key == "field" || key == "range") {
    if (f.line < 1 || f.line > kConfigLineCount) return {"", false};
    const ConfigFieldInfo& field = FieldInfo(f.line);
    if (key == "field") return {field.name, false};
    return {std::to_string(field.minimum) + " to " + std::to_string(field.maximum), false};
  }
  // "errno"
  if (f.sysErrno == kDosForeignLink && !f.link.empty()) {
    return {DosReasonText(f.sysErrno) + ": " + f.link, true};
  }
  return {DosReasonText(f.sysErrno), false};
}

// A masthead named "none" in some other case is a file of that name; the
// word for no masthead is NONE alone.
std::string MastheadHint(const Failure& failure) {
  const std::string& name = failure.file;
  if (failure.code != kMastheadCopyFailed || failure.kind != kOnly || name == kNoMasthead ||
      name.size() != kNoMasthead.size()) {
    return {};
  }
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != kNoMasthead[i]) return {};
  }
  return " (write NONE for no masthead)";
}

std::string Expanded(const char* pattern, const Failure& failure) {
  std::string text;
  ExpandWording(pattern, failure, [&text](std::string_view piece, bool) { text += piece; });
  return text;
}

}  // namespace

Failure FileFailure(RunError code, const Dos& dos, std::string dosName) {
  Failure failure;
  failure.code = code;
  failure.sysErrno = FitsDosName(dosName) ? dos.lastError : ENAMETOOLONG;
  if (failure.sysErrno == kDosForeignLink && !dos.refusedLink.empty() &&
      dos.refusedLink != DosHostName(dos, dosName)) {
    failure.link = dos.refusedLink;  // a folder on the way, or a hop of the file's chain
  }
  failure.file = std::move(dosName);
  return failure;
}

const FailureWording& WordingOf(const Failure& failure) {
  const FailureWording* first = nullptr;
  for (const FailureWording& row : kWordings) {
    if (row.code != failure.code) continue;
    if (row.kind == failure.kind) return row;
    if (first == nullptr) first = &row;
  }
  return first != nullptr ? *first : kWordings[0];
}

void ExpandWording(std::string_view pattern, const Failure& failure,
                   const std::function<void(std::string_view text, bool host)>& out) {
  while (!pattern.empty()) {
    const size_t open = pattern.find('{');
    const size_t close = pattern.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    if (open > 0) out(pattern.substr(0, open), false);
    const auto [value, host] = ValueOf(pattern.substr(open + 1, close - open - 1), failure);
    out(value, host);
    pattern.remove_prefix(close + 1);
  }
  if (!pattern.empty()) out(pattern, false);
}

std::string FormatFailure(const FailureText& failure) {
  std::string text = failure.file;
  if (failure.line > 0) text += ":" + std::to_string(failure.line);
  if (!text.empty()) text += ": ";
  text += failure.what;
  if (!failure.reason.empty()) text += ": " + failure.reason;
  return text;
}

FailureText DescribeFailure(const Failure& failure, const Dos& dos) {
  const FailureWording& wording = WordingOf(failure);
  if (wording.what == nullptr) return {};
  std::string reason = Expanded(wording.why, failure);
  reason += MastheadHint(failure);
  if (!failure.after.empty()) reason += (reason.empty() ? "" : "; ") + failure.after;
  return {failure.file.empty() ? std::string() : DosHostName(dos, failure.file),
          wording.showsLine ? failure.line : 0, Expanded(wording.what, failure), reason};
}
