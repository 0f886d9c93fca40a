#include "generator/wide_blocks.h"

namespace {

bool baselineOnly = false;

bool ProcessorHasAvx2() {
#if defined(ORVO_WIDE_BLOCKS)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

}  // namespace

bool WideBlocks() { return !baselineOnly && ProcessorHasAvx2(); }

void UseBaselineBlocks(bool baseline) { baselineOnly = baseline; }
