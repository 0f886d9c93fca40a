// Running orvo's run in the test's own process, as main() runs it, so that
// a failing disk (FaultyFiles) can stand in for the host's file calls.
#ifndef ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_
#define ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_

#include <string>
#include <vector>

#include "dos/host_files.h"
#include "generator/output_files.h"
#include "tests/support/orvo_runner.h"

// Runs on the settings file `configName`, a DOS name taken from `dir` (the
// current directory of drive C:), with every file call made through
// `files`, writing the `extras` --also names too; standard output and
// standard error are captured.
OrvoResult RunOrvoInProcess(const std::string& dir, const std::string& configName,
                            HostFiles& files = PosixFiles(),
                            const std::vector<ExtraOutput>& extras = {});

#endif  // ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_
