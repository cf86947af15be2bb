#pragma once

#include <cstdint>

namespace apology::bench {

// Heap allocations made by this process so far, through any form of global operator new.
// Linking allocation_counter.cpp replaces them all with counting versions.
std::uint64_t AllocationCount();

}  // namespace apology::bench
