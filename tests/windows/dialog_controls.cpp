// Prints what a dialog box of another program holds, as the test sees it through USER: its
// title, whether its owner takes input, then each control's class and text, one a line. Looks for a
// visible dialog whose owner has the title given (or, with none given, one that has no owner), for
// up to 5 s. Usage: dialog_controls.exe [OWNER-TITLE]   Exit 1 when there is no such dialog.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  HWND owner;
  HWND found;
};

std::wstring TextOf(HWND window) {
  wchar_t text[512];
  const int length = GetWindowTextW(window, text, 512);
  return std::wstring(text, static_cast<std::size_t>(length));
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128];
  const int length = GetClassNameW(window, name, 128);
  return std::wstring(name, static_cast<std::size_t>(length));
}

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<Search*>(lParam);
  if (IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
      GetWindow(window, GW_OWNER) == search.owner) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

void PrintLine(const std::wstring& kind, const std::wstring& text) {
  std::printf("%ls: %ls\n", kind.c_str(), text.c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  if (IsWindowVisible(control)) PrintLine(ClassOf(control), TextOf(control));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Search search{nullptr, nullptr};
  for (int tries = 0; tries < 50 && !search.found; ++tries) {
    search.owner = argc > 1 ? FindWindowW(nullptr, argv[1]) : nullptr;
    if (argc <= 1 || search.owner) EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(100);
  }
  if (!search.found) {
    std::fprintf(stderr, "no dialog box found\n");
    return 1;
  }
  PrintLine(L"title", TextOf(search.found));
  if (search.owner) PrintLine(L"owner", IsWindowEnabled(search.owner) ? L"enabled" : L"disabled");
  EnumChildWindows(search.found, PrintControl, 0);
  return 0;
}
