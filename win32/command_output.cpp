#include "command_output.h"

#include <windows.h>

#include <string>

#include "wide_text.h"

namespace apology::win32 {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

bool WriteBytes(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = WidenUtf8(text);
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
         0;
}

}  // namespace

int WriteCommandOutput(OutputStream stream, std::string_view text) {
  const HANDLE handed =
      GetStdHandle(stream == OutputStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handed != nullptr && handed != INVALID_HANDLE_VALUE) {
    if (!IsConsole(handed)) return WriteBytes(handed, text) ? 0 : 1;
    return WriteToConsole(handed, text) ? 0 : 1;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const bool written = console != INVALID_HANDLE_VALUE && WriteToConsole(console, text);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    FreeConsole();
    return written ? 0 : 1;
  }
  MessageBoxW(nullptr, WidenUtf8(text).c_str(), L"apology-generator",
              MB_OK | (stream == OutputStream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
  return 0;
}

}  // namespace apology::win32
