#pragma once

#include <windows.h>

#include <functional>

#include "clock_reading.h"
#include "dpi_scale.h"

namespace apology::win32 {

// The primary monitor's size in device pixels and its density.
Monitor PrimaryMonitor();

// SetTimer on `window` with timer `id`; false when the system has no timer to give.
bool StartTimer(HWND window, UINT_PTR id, UINT milliseconds);

// What the form asks of the system, replaceable so that a test build can make the timer fail.
struct PlatformServices {
  std::function<ClockReading()> readClock = ReadClock;  // the core's: GetLocalTime here
  std::function<Monitor()> primaryMonitor = PrimaryMonitor;
  std::function<bool(HWND, UINT_PTR, UINT)> startTimer = StartTimer;
};

}  // namespace apology::win32
