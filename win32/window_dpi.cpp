#include "window_dpi.h"

namespace apology::win32 {
namespace {

// Looked up, not linked: the program would not start where it is missing.
template <typename Function>
Function LookUp(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow =
      LookUp<GetDpiForWindowFunction>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (getDpiForWindow) {
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int PrimaryMonitorDpi() {
  // GetDpiForMonitor's MDT_EFFECTIVE_DPI: the density the user chose for the monitor.
  constexpr int kEffectiveDpi = 0;
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // From the system's folder only, never one beside the program.
  static const auto getDpiForMonitor = LookUp<GetDpiForMonitorFunction>(
      LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  if (getDpiForMonitor) {
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(getDpiForMonitor(primary, kEffectiveDpi, &x, &y)) && x != 0) {
      return static_cast<int>(x);
    }
  }
  return SystemDpi();
}

}  // namespace apology::win32
