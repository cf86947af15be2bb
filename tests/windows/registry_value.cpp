// Prints a text value of the current user's registry as a program reads it, in UTF-8: reg.exe
// shows it in the console's code page, where a publisher "Seán" loses its "á".
// Usage: registry_value.exe KEY NAME   (KEY under HKEY_CURRENT_USER)
#include <windows.h>

#include <cstdio>
#include <string>

#include "wide_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: registry_value KEY NAME\n", stderr);
    return 2;
  }
  DWORD size = 0;
  LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr, nullptr, &size);
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (status == ERROR_SUCCESS) {
    status = RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr, value.data(),
                          &size);
  }
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "registry_value: %ls has no text %ls (error %ld)\n", argv[1], argv[2],
                 status);
    return 1;
  }
  value.resize(size / sizeof(wchar_t) - 1);  // without its closing null
  std::printf("%s\n", apology::win32::NarrowToUtf8(value).c_str());
  return 0;
}
