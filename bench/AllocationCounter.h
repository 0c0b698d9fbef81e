// Counts the heap allocations of this process: the benchmark binary replaces the global
// operator new, so a benchmark can report how many allocations one step of its loop makes.
#pragma once

#include <cstdint>

namespace benchalloc {

/// Allocations made since the process started.
uint64_t Count();

}  // namespace benchalloc
