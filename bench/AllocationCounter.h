#pragma once

#include <cstdint>

// Counts every global operator new in the benchmark binary, so a benchmark can report
// heap allocations per frame or per step (the target in steady state is zero).
// With GM_ALLOC_TRACE=FILE in the environment, the call stack of each allocation made between
// a pair of AllocationCount() reads (a measured frame) is written to FILE; see
// scripts/alloc_trace_summary.py.
namespace gm::bench
{
uint64_t AllocationCount();
} // namespace gm::bench
