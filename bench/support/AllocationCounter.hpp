#pragma once

namespace bench {

// Allocations made through the global operator new since the program started. A benchmark
// that links AllocationCounter.cpp replaces operator new to count them.
long long allocationCount() noexcept;

}  // namespace bench
