// a11y_client: the window as a screen reader reads it through MSAA, from a process of its own
// under the same Wine (the window's prefix and wineserver). Text out is UTF-8, tab-separated:
//   a11y_client tree     "depth role name description kind", the window, then each control
//   a11y_client watch N  the name and live-region changes the window's process raises, until
//                        N live-region changes came: "ms event kind object name X Y", ms the
//                        wall clock's since the Unix epoch, event "name" or "live", X Y the
//                        window's top-left corner then
//   a11y_client taskbar  "what yes|no" a line: what a taskbar makes the window's button of:
//                        owned, frame, window menu, app window, tool window
//   a11y_client annotations  "supported" when a description given through the system's
//                        annotation service (IAccPropServices) is read back, else "unsupported"
// kind is the control's window class and type ("Static.text", "Button.push"...), from which
// Windows' own MSAA proxies take the role. Ends with 1 and a line on stderr when the window
// does not appear or the events do not come.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kCaption[] = L"Vantrobe apology generator";
constexpr DWORD kFindTimeoutMs = 20'000;

[[noreturn]] void Fail(const char* what, long code = 0) {
  std::fprintf(stderr, "a11y_client: %s", what);
  if (code != 0) std::fprintf(stderr, " (0x%08lx)", static_cast<unsigned long>(code));
  std::fputc('\n', stderr);
  std::exit(1);
}

void Print(const std::wstring& line) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
  std::fflush(stdout);
}

HWND FindForm() {
  const DWORD deadline = GetTickCount() + kFindTimeoutMs;
  for (;;) {
    if (HWND form = FindWindowW(nullptr, kCaption)) return form;
    if (static_cast<LONG>(GetTickCount() - deadline) > 0) Fail("no window titled as the form");
    Sleep(100);
  }
}

// The control's class and, for the two classes whose role hangs on it, its type.
std::wstring KindOf(HWND hwnd) {
  wchar_t name[64] = L"";
  RealGetWindowClassW(hwnd, name, 64);
  std::wstring kind = name;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (kind == L"Static") {
    const LONG type = style & SS_TYPEMASK;
    kind += type == SS_BITMAP      ? L".bitmap"
            : type == SS_ICON      ? L".icon"
            : type == SS_OWNERDRAW ? L".ownerdraw"
                                   : L".text";
  } else if (kind == L"Button") {
    const LONG type = style & BS_TYPEMASK;
    kind += type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? L".push" : L".other";
  }
  return kind;
}

std::wstring Take(BSTR text) {
  std::wstring taken = text != nullptr ? text : L"";
  SysFreeString(text);
  return taken;
}

// What MSAA says of the window's client object: a screen reader reads a control through it.
// (Wine's window objects, OBJID_WINDOW, leave name and role unimplemented.)
struct Accessible {
  std::wstring role;
  std::wstring name;
  std::wstring description;
};

Accessible Read(HWND hwnd) {
  IAccessible* object = nullptr;
  // __uuidof, not IID_IAccessible: MinGW's liboleacc.a exports that name as a code thunk,
  // whose bytes then stand in for the GUID and every query fails with E_NOINTERFACE.
  const HRESULT found = AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object));
  if (FAILED(found)) Fail("AccessibleObjectFromWindow failed", found);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  Accessible read;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
    wchar_t text[64] = L"";
    GetRoleTextW(role.lVal, text, 64);
    read.role = text;
  }
  VariantClear(&role);
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) read.name = Take(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text))) read.description = Take(text);
  object->Release();
  return read;
}

void PrintPart(int depth, HWND hwnd) {
  const Accessible part = Read(hwnd);
  Print(std::to_wstring(depth) + L'\t' + part.role + L'\t' + part.name + L'\t' + part.description +
        L'\t' + KindOf(hwnd));
}

void Tree() {
  const HWND form = FindForm();
  PrintPart(0, form);
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    PrintPart(1, child);
  }
}

// Annotates a control of its own and reads it back, in this process.
void Annotations() {
  const HWND control = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 1, 1, nullptr,
                                       nullptr, nullptr, nullptr);
  if (control == nullptr) Fail("cannot make a window", static_cast<long>(GetLastError()));
  IAccPropServices* services = nullptr;
  HRESULT result = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&services));
  if (SUCCEEDED(result)) {
    result = services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                      L"annotated");
    services->Release();
  }
  const bool readBack = SUCCEEDED(result) && Read(control).description == L"annotated";
  Print(readBack ? L"supported" : L"unsupported");
  DestroyWindow(control);
}

// Windows 8's, which MinGW's headers define only for that API.
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

struct Watch {
  HWND form = nullptr;
  int wanted = 0;
  int seen = 0;  // live-region changes
} watch;

// The wall clock, in milliseconds since the Unix epoch, as the Linux side reads it.
long long EpochMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<long long>((ticks - 116'444'736'000'000'000ULL) / 10'000);
}

void CALLBACK OnAnnouncement(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                             DWORD ms) {
  // When the event was raised, on the wall clock: it may come a while later on a busy machine.
  const long long raised = EpochMs() - static_cast<LONG>(GetTickCount() - ms);
  const bool live = event == kLiveRegionChanged;
  if (!live && event != EVENT_OBJECT_NAMECHANGE) return;
  // A change of anything but a whole window (a list item's, say) is told as it came.
  const bool window = hwnd != nullptr && child == CHILDID_SELF;
  RECT form{};
  GetWindowRect(watch.form, &form);
  Print(std::to_wstring(raised) + L'\t' + (live ? L"live" : L"name") + L'\t' +
        (window ? KindOf(hwnd) : L"-") + L'\t' + std::to_wstring(object) + L'\t' +
        (window ? Read(hwnd).name : L"child " + std::to_wstring(child)) + L'\t' +
        std::to_wstring(form.left) + L' ' + std::to_wstring(form.top));
  if (live && ++watch.seen == watch.wanted) PostQuitMessage(0);
}

void WatchAnnouncements(int count) {
  watch.form = FindForm();
  DWORD process = 0;
  GetWindowThreadProcessId(watch.form, &process);
  watch.wanted = count;
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr,
                                             OnAnnouncement, process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) Fail("SetWinEventHook failed", static_cast<long>(GetLastError()));
  // Ticks come every 2.5 s: a generous limit for the count, on a busy machine.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10'000 + 5'000 * count, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.wParam == timer) {
      std::fprintf(stderr, "a11y_client: %d live-region changes of the %d awaited\n", watch.seen,
                   count);
      std::exit(1);
    }
    DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
}

const wchar_t* YesNo(bool yes) {
  return yes ? L"yes" : L"no";
}

// What a taskbar makes the window's button of: its owner and styles. (Its class icons and its
// window menu read as none from another process under Wine.)
void Taskbar() {
  const HWND form = FindForm();
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  const LONG extended = GetWindowLongW(form, GWL_EXSTYLE);
  const bool frame = (style & (WS_CAPTION | WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) != 0;
  Print(std::wstring(L"owned\t") + YesNo(GetWindow(form, GW_OWNER) != nullptr));
  Print(std::wstring(L"frame\t") + YesNo(frame));
  Print(std::wstring(L"window menu\t") + YesNo((style & WS_SYSMENU) != 0));
  Print(std::wstring(L"app window\t") + YesNo((extended & WS_EX_APPWINDOW) != 0));
  Print(std::wstring(L"tool window\t") + YesNo((extended & WS_EX_TOOLWINDOW) != 0));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  const int count = argc > 2 ? _wtoi(argv[2]) : 0;
  const bool alone =
      argc == 2 && (command == L"tree" || command == L"annotations" || command == L"taskbar");
  if (!(alone || (command == L"watch" && argc == 3 && count > 0))) {
    std::fputs("usage: a11y_client tree | watch COUNT | annotations | taskbar\n", stderr);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) Fail("CoInitialize failed");
  if (command == L"tree") {
    Tree();
  } else if (command == L"annotations") {
    Annotations();
  } else if (command == L"taskbar") {
    Taskbar();
  } else {
    WatchAnnouncements(count);
  }
  CoUninitialize();
  return 0;
}
