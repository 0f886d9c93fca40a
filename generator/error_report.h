// The one way a run fails: a stage's error code becomes a fixed report on the
// console, and the run ends with that code as its exit status.
#ifndef ORVO_GENERATOR_ERROR_REPORT_H_
#define ORVO_GENERATOR_ERROR_REPORT_H_

#include "generator/console.h"
#include "generator/run_state.h"

// Prints the report for run.failure.code, naming the current item where the
// failure is its, and the common ending.
void ReportError(const RunState& run, Console& console);

// An empty line and the farewell, shared by success and failure.
void PrintCommonEnding(Console& console);

#endif  // ORVO_GENERATOR_ERROR_REPORT_H_
