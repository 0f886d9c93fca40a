// List operations that order the news items: an in-place reversal and an
// index sort that moves only item numbers, never the keys.
#ifndef ORVO_GENERATOR_LIST_OPS_H_
#define ORVO_GENERATOR_LIST_OPS_H_

#include <cstdint>
#include <string>
#include <vector>

// Reverses the first `count` values in place.
void ReverseInts(std::vector<int32_t>& values, size_t count);

// Compares byte by byte over the shorter length, each byte taken as signed
// (128-255 before 0-127); on a tie the shorter key is smaller. Mode 0 folds
// a-z to A-Z first. Returns <0, 0 or >0.
int CompareSortKeys(const std::string& a, const std::string& b, int mode);

// Sorts `index` (item numbers from 1; keys[i - 1] is the key of item i) so
// that the keys of the items it names ascend. An iterative quicksort with a
// median of three and the smaller part first; not stable, and its order of
// equal keys is part of its contract (it decides which item becomes which
// bulletin), so it is written step for step rather than with std::sort.
void IndexSortString(const std::vector<std::string>& keys, std::vector<int32_t>& index, int mode);

#endif  // ORVO_GENERATOR_LIST_OPS_H_
