#pragma once

#include <windows.h>

namespace apology::win32 {

// The density of the monitor `window` is on, in dots per inch; the system's where Windows is
// older than GetDpiForWindow (Windows 10, version 1607).
int WindowDpi(HWND window);

// The density of the primary monitor now; the system's where Windows is older than
// GetDpiForMonitor (Windows 8.1), which is the primary's there.
int PrimaryMonitorDpi();

}  // namespace apology::win32
