#pragma once

#include <cstdint>

namespace apology::bench {

// This process's memory as the kernel accounts it, in KiB.
struct ProcessMemory {
  std::int64_t rss = 0;           // VmRSS: resident now
  std::int64_t peakRss = 0;       // VmHWM: the most it has been resident
  std::int64_t privateDirty = 0;  // Private_Dirty of smaps_rollup: written pages no one shares
};

// Reads /proc/self; a figure the kernel does not show stays 0.
ProcessMemory ReadProcessMemory();

}  // namespace apology::bench
