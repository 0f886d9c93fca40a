// A bulletin output file: a DOS handle with a write buffer in front of it,
// so that a bulletin of many short lines costs a few system calls, not one
// per line. A failed write sticks: every later write and the close report it.
#ifndef ORVO_GENERATOR_OUTPUT_FILE_H_
#define ORVO_GENERATOR_OUTPUT_FILE_H_

#include <string>
#include <string_view>

#include "services/dos.h"

struct OutputFile {
  DosHandle handle = 0;
  bool open = false;
  std::string pending;   // written but not yet handed to DOS
  DosStatus status = 0;  // the first failure, or 0
};

// Wraps a handle that is open for writing and positioned.
void AttachOutputFile(OutputFile& file, DosHandle handle);

// Appends `line` and CR LF. Returns the file's status.
DosStatus WriteOutputLine(Dos& dos, OutputFile& file, std::string_view line);

// Hands everything pending to DOS. Returns the file's status.
DosStatus FlushOutputFile(Dos& dos, OutputFile& file);

// Flushes and closes; returns the status. Harmless on a closed file.
DosStatus CloseOutputFile(Dos& dos, OutputFile& file);

#endif  // ORVO_GENERATOR_OUTPUT_FILE_H_
