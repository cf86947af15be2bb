// The window as a test build makes it: SetTimer always fails, so the error box is shown and the
// program ends with 1 before its window appears. The shipped program has no way to ask for this.
#include <windows.h>

#include "application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  apology::win32::PlatformServices services;
  services.startTimer = [](HWND, UINT_PTR, UINT) { return false; };
  return apology::win32::RunApplication(instance, services);
}
