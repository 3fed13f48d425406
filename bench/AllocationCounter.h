#pragma once

#include <cstdint>

// Counts every global operator new in the benchmark binary, so a benchmark can report
// heap allocations per frame or per step (the target in steady state is zero).
namespace gm::bench
{
uint64_t AllocationCount();
} // namespace gm::bench
