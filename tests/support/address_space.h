// Allocations made to fail for real: a forked child, or a command, whose
// address space is limited (RLIMIT_AS).
#ifndef ORVO_TESTS_SUPPORT_ADDRESS_SPACE_H_
#define ORVO_TESTS_SUPPORT_ADDRESS_SPACE_H_

#include <cstddef>
#include <functional>
#include <string>

// Whether a limited address space leaves a program room to run: not under
// AddressSanitizer, whose shadow memory alone reserves terabytes of it.
bool AddressSpaceCanBeLimited();

// The address space this process has mapped now, in bytes.
size_t MappedBytes();

// `body` run in a forked child that may map `headroom` bytes more than the
// test process has mapped; the child's exit status (what `body` returns, 126
// for an exception), or -1 when it did not exit normally.
int RunWithHeadroom(size_t headroom, const std::function<int()>& body);

// A shell prefix that limits what follows to `bytes` of address space.
std::string AddressSpaceLimit(size_t bytes);

#endif  // ORVO_TESTS_SUPPORT_ADDRESS_SPACE_H_
