#include "process_memory.h"

#include <cstdio>
#include <cstring>

namespace apology::bench {
namespace {

// The "NAME: VALUE kB" line of a /proc file; 0 when there is none.
std::int64_t KibField(const char* path, const char* name) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  const std::size_t length = std::strlen(name);
  char line[256];
  long long value = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      std::sscanf(line + length + 1, "%lld", &value);
      break;
    }
  }
  std::fclose(file);
  return value;
}

}  // namespace

ProcessMemory ReadProcessMemory() {
  return {KibField("/proc/self/status", "VmRSS"), KibField("/proc/self/status", "VmHWM"),
          KibField("/proc/self/smaps_rollup", "Private_Dirty")};
}

}  // namespace apology::bench
