#include <windows.h>

#include "clock_reading.h"

namespace apology {

// Windows' own local time, in its own time zone settings: the C library's localtime would
// follow a TZ variable instead, which Windows programs do not set and POSIX shells do.
ClockReading ReadClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

}  // namespace apology
