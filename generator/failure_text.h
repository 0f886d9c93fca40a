// What each failure says: one table gives, for each code (and case), the
// lines of the console report and the line for standard error and the check
// ("/bbs/news/A.TXT:4: line of 71 columns, more than 63").
#ifndef ORVO_GENERATOR_FAILURE_TEXT_H_
#define ORVO_GENERATOR_FAILURE_TEXT_H_

#include <functional>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "generator/failure.h"

// One row of the table. The texts take the failure's context through
// placeholders: {file} (the DOS name of `Failure::file`), {line}, {found},
// {limit}, {detail}, {errno} (the system's text for `Failure::sysErrno`),
// and for a settings line {field} (its name) and {range} ("0 to 15").
struct FailureWording {
  RunError code;
  FailureCase kind;
  const char* report1;  // the report's line after "Error decription: "
  const char* report2;  // its next line; nullptr for none
  const char* what;     // what failed; nullptr for a code no stage raises
  const char* why;      // why; "" for nothing
  bool showsLine;       // whether the line goes with the file on standard error
};

// The row of `failure`: of its code and case, else the first of its code.
const FailureWording& WordingOf(const Failure& failure);

// `pattern` with the placeholders filled in from `failure`, handed to `out`
// piece by piece: `host` is true for the pieces that are host names.
void ExpandWording(std::string_view pattern, const Failure& failure,
                   const std::function<void(std::string_view text, bool host)>& out);

struct FailureText {
  std::string file;    // host name; empty when no file is involved
  int line = 0;        // from 1; 0 when no line applies
  std::string what;    // what failed
  std::string reason;  // why, where known: the system's error text
};

// "FILE:LINE: what: reason", leaving out the parts that are empty.
std::string FormatFailure(const FailureText& failure);

// The line for standard error and the check.
FailureText DescribeFailure(const Failure& failure, const Dos& dos);

#endif  // ORVO_GENERATOR_FAILURE_TEXT_H_
