// Counts the heap allocations of this process: the benchmark binary replaces the global
// operator new, so a benchmark can report how many allocations one step of its loop makes.
// With BEAMTOWN_ALLOC_SITES=N in the environment, a span opened by `TraceBegin` also records
// the call stack of each allocation and `TraceEnd` prints the N most frequent stacks to stderr.
#pragma once

#include <cstdint>

namespace benchalloc {

/// Allocations made since the process started.
uint64_t Count();

/// Starts recording allocation call stacks when BEAMTOWN_ALLOC_SITES is set (else does nothing).
void TraceBegin();
/// Stops recording and prints the most frequent stacks, with their counts, to stderr.
void TraceEnd(const char* label);

}  // namespace benchalloc
