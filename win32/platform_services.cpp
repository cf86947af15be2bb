/*
 * Asks Windows for the primary monitor afresh at each call, and starts timers that report by
 * WM_TIMER, having no callback.
 */
#include "platform_services.h"

#include "window_dpi.h"

namespace apology::win32 {

Monitor PrimaryMonitor() {
  return {{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, PrimaryMonitorDpi()};
}

bool StartTimer(HWND window, UINT_PTR id, UINT milliseconds) {
  return SetTimer(window, id, milliseconds, nullptr) != 0;
}

}  // namespace apology::win32
