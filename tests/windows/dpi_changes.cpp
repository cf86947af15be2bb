// The window as a test build makes it: once the form is made, the system tells it that its
// monitor's density is now 192 dpi, as Windows does when the window moves onto a 200 % monitor
// (Wine never does); the primary monitor keeps its own. The shipped program has no way to ask
// for this.
#include <windows.h>

#include "application.h"
#include "dpi_scale.h"
#include "form_layout.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  namespace win32 = apology::win32;
  constexpr int kNewDpi = 192;
  win32::PlatformServices services;
  services.startTimer = [](HWND form, UINT_PTR id, UINT milliseconds) {
    // Where Windows suggests the window go: its place, its size at the new density.
    static RECT suggested;
    GetWindowRect(form, &suggested);
    const apology::layout::Size size = win32::ToDevice(apology::layout::kFormClientSize, kNewDpi);
    suggested.right = suggested.left + size.width;
    suggested.bottom = suggested.top + size.height;
    PostMessageW(form, WM_DPICHANGED, MAKEWPARAM(kNewDpi, kNewDpi),
                 reinterpret_cast<LPARAM>(&suggested));
    return win32::StartTimer(form, id, milliseconds);
  };
  return win32::RunApplication(instance, services);
}
