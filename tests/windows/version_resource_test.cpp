#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The named string of this very program's version resource, as Windows reads it.
std::wstring OwnVersionString(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  std::vector<char> data(GetFileVersionInfoSizeW(path, &ignored));
  if (data.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data())) {
    return L"(no version resource)";
  }
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(data.data(), query.c_str(), &value, &length)) return L"(no such string)";
  return static_cast<const wchar_t*>(value);
}

}  // namespace

// The texts of the release record come through as written, beyond ASCII too: this program's
// resource is made as the programs' are, with the description its CMakeLists.txt gives it.
TEST(version_resource, KeepsTextsBeyondAscii) {
  EXPECT_EQ(OwnVersionString(L"FileDescription"), L"Se\u00e1n's \u65e5\u672c \U0001f600");
  EXPECT_EQ(OwnVersionString(L"OriginalFilename"), L"version_resource_test.exe");
}
