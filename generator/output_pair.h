// The two bulletin files, written in step.
//
// The writer hands over its lines in steps: a step is what one line of the
// bulletin puts into each file (the line, and a page break line after it
// where one falls) or a page stop or closing line. Steps are buffered and
// handed to DOS a bulletin at a time, so a bulletin of many short lines costs
// two system calls, not two a line. A failed write is reported as if every
// line had been written on its own: when the colour file fails at a step,
// the plain file gets the steps before it; when the plain file fails at a
// step, the colour file keeps the steps up to and including it.
#ifndef ORVO_GENERATOR_OUTPUT_PAIR_H_
#define ORVO_GENERATOR_OUTPUT_PAIR_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/dos.h"

struct OutputPair {
  bool open = false;
  DosHandle ansi = 0;
  DosHandle ascii = 0;
  uint32_t ansiOffset = 0;  // where the colour file's pending bytes go
  std::string ansiPending, asciiPending;
  std::vector<size_t> ansiEnds, asciiEnds;  // end of each pending step
};

// Takes over two open handles; the colour file is positioned at `ansiOffset`.
void StartOutputPair(OutputPair& pair, DosHandle ansi, uint32_t ansiOffset, DosHandle ascii);

// Adds one step: the line `ansi` to the colour file and `ascii` to the plain
// one, each followed by CR LF and, when `pageBreak` is given, by the page
// break line.
void AddOutputStep(OutputPair& pair, std::string_view ansi, std::string_view ascii,
                   const std::string* pageBreak = nullptr);

// True when enough is pending to be worth a write.
bool OutputPairFull(const OutputPair& pair);

// Hands the pending steps to DOS: 0, 18 (the colour file failed) or 19 (the
// plain file failed). After a failure both files hold what line-by-line
// writing would have left, and both are closed.
int FlushOutputPair(Dos& dos, OutputPair& pair);

// Flushes and closes both; 0, 18 or 19.
int CloseOutputPair(Dos& dos, OutputPair& pair);

// Closes both without writing what is pending (nothing is, between bulletins).
void AbandonOutputPair(Dos& dos, OutputPair& pair);

#endif  // ORVO_GENERATOR_OUTPUT_PAIR_H_
