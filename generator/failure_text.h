// What failed, in one line for standard error and for the check: the host
// name of the file involved, the line where it applies, what went wrong and
// why ("/bbs/news/A.TXT:4: line of 71 columns, more than 63").
#ifndef ORVO_GENERATOR_FAILURE_TEXT_H_
#define ORVO_GENERATOR_FAILURE_TEXT_H_

#include <string>

#include "dos/dos.h"
#include "generator/run_state.h"

struct FailureText {
  std::string file;    // host name; empty when no file is involved
  int line = 0;        // from 1; 0 when no line applies
  std::string what;    // what failed
  std::string reason;  // why, where known: the system's error text
};

// "FILE:LINE: what: reason", leaving out the parts that are empty.
std::string FormatFailure(const FailureText& failure);

// The failure behind `code`, as the stage that raised it left the run
// (`dos.lastError` holds the system's reason for the file services).
FailureText DescribeFailure(const RunState& run, const Dos& dos, RunError code);

// The problem of an item found by the checks, for item `rank` (from 1).
FailureText DescribeItemProblem(const RunSettings& settings, const NewsItems& news, const Dos& dos,
                                int rank, const ItemProblem& problem);

#endif  // ORVO_GENERATOR_FAILURE_TEXT_H_
