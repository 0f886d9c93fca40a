// The one way a run fails: a stage's failure becomes a fixed report on the
// console, and the run ends with its code as the exit status.
#ifndef ORVO_GENERATOR_ERROR_REPORT_H_
#define ORVO_GENERATOR_ERROR_REPORT_H_

#include "generator/console.h"
#include "generator/failure.h"

// Prints the report of `failure` (its lines from the failure table) and the
// common ending.
void ReportError(const Failure& failure, Console& console);

// An empty line and the farewell, shared by success and failure.
void PrintCommonEnding(Console& console);

#endif  // ORVO_GENERATOR_ERROR_REPORT_H_
