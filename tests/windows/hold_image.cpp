// Holds a file open as Windows holds the image of a running program, readable but neither
// writable nor deletable: for as long as the process owning a window of WINDOW-CLASS runs, or
// without one until it is ended. Wine does not lock a running .exe, so the installer's tests
// lock it with this. Prints "holding" once it holds the file.
// Usage: hold_image.exe FILE [WINDOW-CLASS]
#include <windows.h>

#include <cstdio>

namespace {

int Failed(const char* what) {
  std::fprintf(stderr, "hold_image: %s (error %lu)\n", what, GetLastError());
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: hold_image FILE [WINDOW-CLASS]\n", stderr);
    return 2;
  }
  HANDLE process = GetCurrentProcess();  // waited for forever
  if (argc == 3) {
    const HWND window = FindWindowW(argv[2], nullptr);
    DWORD processId = 0;
    if (!window || !GetWindowThreadProcessId(window, &processId)) return Failed("no such window");
    process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return Failed("the window's process cannot be waited for");
  }
  const HANDLE file =
      CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("the file cannot be opened");
  std::puts("holding");
  std::fflush(stdout);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(file);
  CloseHandle(process);
  return 0;
}
