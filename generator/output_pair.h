// The two bulletin files, written in step.
//
// The writer hands over its lines in steps: a step is what one line of the
// bulletin puts into each file (the line, and a page break line after it
// where one falls) or a page stop or closing line. Each step goes to the
// colour file, then to the plain one, as line by line writing would write
// them; a failure is the write that line by line writing would have met
// first. Inside, the steps are buffered and written about a mebibyte
// at a time: the colour file failing at a step is kAnsiWriteFailed unless
// the plain file fails at a step before it, which is kAsciiWriteFailed; a
// write refused for want of room (a full disk shared by both files) is
// found by writing the block's steps again one at a time.
#ifndef ORVO_GENERATOR_OUTPUT_PAIR_H_
#define ORVO_GENERATOR_OUTPUT_PAIR_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/failure.h"

struct OutputPair {
  bool open = false;
  DosHandle ansi = 0;  // the files' owner opens and closes them
  DosHandle ascii = 0;
  std::string ansiName, asciiName;  // their DOS names, for the failures
  std::string ansiPending, asciiPending;
  std::vector<size_t> ansiEnds, asciiEnds;  // end of each pending step
  Failure failure;                          // why the pair stopped, once a write failed
};

// Writes to two open handles, of the files `ansiName` and `asciiName`, from now on.
void StartOutputPair(OutputPair& pair, DosHandle ansi, DosHandle ascii, std::string ansiName = {},
                     std::string asciiName = {});

// One step: the line `ansi` to the colour file and `ascii` to the plain
// one, each followed by CR LF and, when `pageBreak` is given, by the page
// break line. False when a write failed: the pair is then stopped and
// `pair.failure` (kAnsiWriteFailed or kAsciiWriteFailed) says why.
bool WriteOutputStep(Dos& dos, OutputPair& pair, std::string_view ansi, std::string_view ascii,
                     const std::string* pageBreak = nullptr);

// A step of a bulletin's own line, given in parts. The plain line ends
// within 79 columns: blanks past them at its end are dropped, so terminals
// that wrap at column 80 add no empty line (the layouts' pieces keep within
// them already; this holds it for any line).
bool WriteBulletinLine(Dos& dos, OutputPair& pair, std::initializer_list<std::string_view> ansi,
                       std::initializer_list<std::string_view> ascii, const std::string* pageBreak);

// Writes the steps still buffered: kNone, kAnsiWriteFailed or
// kAsciiWriteFailed. After a failure the pair is stopped.
Failure FlushOutputPair(Dos& dos, OutputPair& pair);

// Forgets what is pending and writes no more.
void StopOutputPair(OutputPair& pair);

#endif  // ORVO_GENERATOR_OUTPUT_PAIR_H_
