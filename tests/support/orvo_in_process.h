// Running orvo's run in the test's own process, as main() runs it, so that
// a failing disk (FaultyFiles) can stand in for the host's file calls.
#ifndef ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_
#define ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_

#include <string>

#include "dos/host_files.h"
#include "tests/support/orvo_runner.h"

// Runs on the settings file `configName`, a DOS name taken from `dir` (the
// current directory of drive C:), with every file call made through
// `files`; standard output and standard error are captured.
OrvoResult RunOrvoInProcess(const std::string& dir, const std::string& configName,
                            HostFiles& files = PosixFiles());

#endif  // ORVO_TESTS_SUPPORT_ORVO_IN_PROCESS_H_
