// Prints a Windows file's version resource as Windows reads it: the fixed file version, then the
// named strings of its first translation, one NAME=VALUE a line in UTF-8 (an absent one is left
// out).
// Usage: file_version.exe FILE NAME...
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "wide_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: file_version FILE NAME...\n", stderr);
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, data.data())) {
    std::fprintf(stderr, "file_version: %ls has no version resource (error %lu)\n", argv[1],
                 GetLastError());
    return 1;
  }
  void* value = nullptr;
  UINT length = 0;
  if (VerQueryValueW(data.data(), L"\\", &value, &length)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    std::printf("FixedFileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                LOWORD(fixed->dwFileVersionLS));
  }
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      length < 2 * sizeof(WORD)) {
    return 0;
  }
  const auto* translation = static_cast<const WORD*>(value);
  wchar_t block[32];
  std::swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  for (int i = 2; i < argc; ++i) {
    const std::wstring query = std::wstring(block) + argv[i];
    if (VerQueryValueW(data.data(), query.c_str(), &value, &length) && length > 0) {
      const std::string line = apology::win32::NarrowToUtf8(argv[i]) + "=" +
                               apology::win32::NarrowToUtf8(static_cast<const wchar_t*>(value));
      std::printf("%s\n", line.c_str());
    }
  }
  return 0;
}
