// Whether blocks of text are scanned with AVX2.
//
// The line split takes an item's text in blocks of 64 bytes. With AVX2,
// the masks of a block take half the instructions of those every x86-64
// processor has; both give the same lines.
#ifndef ORVO_GENERATOR_WIDE_BLOCKS_H_
#define ORVO_GENERATOR_WIDE_BLOCKS_H_

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVO_WIDE_BLOCKS 1
#endif

// Whether to scan with AVX2: the processor has it, and no test asked for
// the baseline instructions.
bool WideBlocks();

// For tests: the baseline instructions from now on (true), or AVX2 again
// where the processor has it (false).
void UseBaselineBlocks(bool baseline);

#endif  // ORVO_GENERATOR_WIDE_BLOCKS_H_
