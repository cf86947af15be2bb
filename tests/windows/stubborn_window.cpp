// A window of a given class that will not close: it ignores WM_CLOSE, as a program would that
// asks first or hangs. The installer's tests start it in place of the program. It never shows,
// and ends only when its process is ended. Prints "open" once the window exists.
// Usage: stubborn_window.exe WINDOW-CLASS
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: stubborn_window WINDOW-CLASS\n", stderr);
    return 2;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = IgnoreClose;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = argv[1];
  if (!RegisterClassW(&windowClass) ||
      !CreateWindowExW(0, argv[1], L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                       windowClass.hInstance, nullptr)) {
    std::fprintf(stderr, "stubborn_window: no window (error %lu)\n", GetLastError());
    return 1;
  }
  std::puts("open");
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
