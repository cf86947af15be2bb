#include <chrono>
#include <ctime>

#include "clock_reading.h"

namespace apology {

ClockReading ReadClock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_second = now - system_clock::from_time_t(seconds);
  // A leap second shows as 60 in some C libraries; the seed has room only for 0-59.
  return {local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
          static_cast<int>(duration_cast<milliseconds>(since_second).count() / 10 % 100)};
}

}  // namespace apology
