// win32_bare_window: the floor under the Win32 window's figures, what any Win32 window like it
// costs. The same topmost popup of the same size and colour, with the label and the button in
// their places and fonts at the window's density, the same manifest (common controls 6, per
// monitor DPI) and link; no portrait, no icon, no ticks, no screen-reader support.
// With --jumps it also jumps as the window does at each tick, but without the core, the text
// or the announcement: row, then column, between two places; the floor of a tick's moves.
#include <windows.h>
// (after windows.h, which it needs)
#include <commctrl.h>

#include <string_view>

#include "dpi_scale.h"
#include "form_font.h"
#include "form_layout.h"
#include "gdi_object.h"
#include "wide_text.h"
#include "window_dpi.h"

namespace {

namespace layout = apology::layout;
namespace win32 = apology::win32;

constexpr wchar_t kClass[] = L"bare window";

const COLORREF kYellow =
    RGB(layout::kFormColour.red, layout::kFormColour.green, layout::kFormColour.blue);

constexpr UINT_PTR kJumpTimer = 1;
constexpr int kJumpDistance = 100;  // device pixels, down and right of the start and back

struct BareWindow {
  win32::GdiObject<HBRUSH> brush{CreateSolidBrush(kYellow)};
  win32::GdiObject<HFONT> formFont;
  win32::GdiObject<HFONT> labelFont;
  HWND button = nullptr;
  layout::Point start{};
  bool away = false;
};

// Two moves, each keeping the size and the place in the stack, as the window's.
void Jump(HWND form, BareWindow& bare) {
  constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  bare.away = !bare.away;
  const int offset = bare.away ? kJumpDistance : 0;
  RECT now;
  GetWindowRect(form, &now);
  SetWindowPos(form, nullptr, now.left, bare.start.y + offset, 0, 0, kMoveOnly);
  SetWindowPos(form, nullptr, bare.start.x + offset, bare.start.y + offset, 0, 0, kMoveOnly);
}

HWND AddControl(HWND form, const wchar_t* windowClass, const char* text, DWORD style,
                layout::Box box, int dpi, const win32::GdiObject<HFONT>& font) {
  const layout::Box device = win32::ToDevice(box, dpi);
  const HWND control =
      CreateWindowExW(0, windowClass, win32::WidenUtf8(text).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, device.left, device.top,
                      device.width, device.height, form, nullptr, nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  return control;
}

LRESULT CALLBACK WindowProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bare = reinterpret_cast<BareWindow*>(GetWindowLongPtrW(form, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(
          form, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_TIMER:
      Jump(form, *bare);
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), kYellow);
      return reinterpret_cast<LRESULT>(bare->brush.get());
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(form, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  BareWindow bare;
  WNDCLASSEXW formClass{};
  formClass.cbSize = sizeof formClass;
  formClass.lpfnWndProc = WindowProc;
  formClass.hInstance = instance;
  formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  formClass.hbrBackground = bare.brush.get();
  formClass.lpszClassName = kClass;
  RegisterClassExW(&formClass);

  const HWND form =
      CreateWindowExW(WS_EX_TOPMOST, kClass, kClass, WS_POPUP | WS_CLIPCHILDREN,
                      layout::kFormStart.x, layout::kFormStart.y, layout::kFormClientSize.width,
                      layout::kFormClientSize.height, nullptr, nullptr, instance, &bare);
  const int dpi = win32::WindowDpi(form);
  bare.start = win32::ToDevice(layout::kFormStart, dpi);
  const layout::Size size = win32::ToDevice(layout::kFormClientSize, dpi);
  SetWindowPos(form, nullptr, bare.start.x, bare.start.y, size.width, size.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  bare.formFont = win32::FontOf(layout::kFormFont, dpi);
  bare.labelFont = win32::FontOf(layout::kSpchFont, dpi);
  bare.button = AddControl(form, WC_BUTTONW, layout::kAcceptCaption, WS_TABSTOP | BS_DEFPUSHBUTTON,
                           layout::kAcceptBox, dpi, bare.formFont);
  AddControl(form, WC_STATICW, layout::kSpchCaption, SS_LEFT | SS_NOPREFIX, layout::kSpchBox, dpi,
             bare.labelFont);

  if (std::wstring_view(commandLine) == L"--jumps") {
    SetTimer(form, kJumpTimer, static_cast<UINT>(layout::kTimer1Interval.count()), nullptr);
  }
  ShowWindow(form, SW_SHOWNORMAL);
  UpdateWindow(form);
  SetFocus(bare.button);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
