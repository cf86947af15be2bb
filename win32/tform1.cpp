#include "tform1.h"

#include <commctrl.h>

#include "dpi_scale.h"
#include "form_font.h"
#include "form_layout.h"
#include "resource_ids.h"
#include "smooth_bitmap.h"
#include "start_place.h"
#include "system_error.h"
#include "tick.h"
#include "wide_text.h"
#include "window_dpi.h"

namespace apology::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"apology-generator.TForm1";
// Accept answers to IDOK, the id Return presses in a window that IsDialogMessage serves.
constexpr WORD kAcceptId = IDOK;
// Sizing or moving that keeps the place in the stack and leaves the focus where it is.
constexpr UINT kKeepStacking = SWP_NOZORDER | SWP_NOACTIVATE;
// A move that keeps the size as well.
constexpr UINT kMoveOnly = SWP_NOSIZE | kKeepStacking;
// No caption bar and no border: the window is all client area. Its window menu, unseen
// without a caption, gives its taskbar button the icon and Close; the app-window style keeps
// the button there.
constexpr DWORD kFormStyle = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;

COLORREF ToColorRef(layout::Colour colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

HWND CreateControl(HWND form, const wchar_t* windowClass, const char* text, DWORD style, WORD id) {
  // Where and how large comes with the density, in LayOutControls.
  return CreateWindowExW(0, windowClass, WidenUtf8(text).c_str(),
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, form,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// Returns where the control now is, in device pixels.
layout::Box Place(HWND control, layout::Box box, int dpi) {
  const layout::Box device = ToDevice(box, dpi);
  SetWindowPos(control, nullptr, device.left, device.top, device.width, device.height,
               kKeepStacking);
  return device;
}

void SetFont(HWND control, const GdiObject<HFONT>& font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
}

bool RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW formClass{};
  formClass.cbSize = sizeof formClass;
  formClass.lpfnWndProc = procedure;
  formClass.hInstance = instance;
  formClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APOLOGY_GENERATOR));
  formClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_APOLOGY_GENERATOR), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  formClass.lpszClassName = kFormClass;
  return RegisterClassExW(&formClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

TForm1::TForm1(PlatformServices services) : services_(std::move(services)) {}

TForm1::~TForm1() {
  if (form_) DestroyWindow(form_);
}

std::optional<std::wstring> TForm1::Create(HINSTANCE instance) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!RegisterFormClass(instance, WindowProc)) return SystemErrorText(GetLastError());
  // Its place and size come with its density, in OnCreate.
  const HWND created =
      CreateWindowExW(kFormExStyle, kFormClass, WidenUtf8(layout::kFormCaption).c_str(), kFormStyle,
                      layout::kFormStart.x, layout::kFormStart.y, layout::kFormClientSize.width,
                      layout::kFormClientSize.height, nullptr, nullptr, instance, this);
  if (!created) return failure_ ? *failure_ : SystemErrorText(GetLastError());
  return std::nullopt;
}

void TForm1::Show() {
  ShowWindow(form_, SW_SHOWNORMAL);
  UpdateWindow(form_);
  SetFocus(Accept);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->form_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->form_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_DESTROY:
      // Closed from outside (Alt+F4, the window manager, the session): the program ends, as
      // it would after Accept. A form that failed to build ends through its error box instead.
      if (built_) PostQuitMessage(0);
      return 0;
    case WM_TIMER:
      if (wParam == Timer1) Timer1Timer();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(kAcceptId, DC_HASDEFID);
    case WM_SETFOCUS:
      SetFocus(Accept);  // the only control that takes the focus
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
      OnEraseBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    default:
      return DefWindowProcW(form_, message, wParam, lParam);
  }
}

bool TForm1::OnCreate() {
  dpi_ = WindowDpi(form_);
  const layout::Size size = ToDevice(layout::kFormClientSize, dpi_);
  const ScreenSize screen = services_.primaryMonitor().size;
  const layout::Point start =
      layout::StartPlace(ToDevice(layout::kFormStart, dpi_), size, {screen.width, screen.height});
  SetWindowPos(form_, nullptr, start.x, start.y, size.width, size.height, kKeepStacking);
  formBrush_.reset(CreateSolidBrush(ToColorRef(layout::kFormColour)));
  portraitSource_.reset(
      static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_PORTRAIT),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));

  // Siblings stack in the order they are made, the first on top: the button over both, the
  // label over the portrait's last row. The portrait's text is its name for screen readers.
  Accept = CreateControl(form_, WC_BUTTONW, layout::kAcceptCaption, WS_TABSTOP | BS_DEFPUSHBUTTON,
                         kAcceptId);
  spch = CreateControl(form_, WC_STATICW, layout::kSpchCaption, SS_LEFT | SS_NOPREFIX, 0);
  Image1 = CreateControl(form_, WC_STATICW, layout::kImage1AccessibleName,
                         SS_BITMAP | SS_REALSIZECONTROL, 0);
  if (!Accept || !spch || !Image1 || !spchLabel_.Attach(spch)) {
    failure_ = SystemErrorText(GetLastError());
    return false;
  }
  LayOutControls();
  DescribePicture(Image1, layout::kImage1AccessibleDescription);
  announcer_.Watch(spch);

  if (!services_.startTimer(form_, Timer1, static_cast<UINT>(layout::kTimer1Interval.count()))) {
    failure_ = L"Not enough timers available";
    return false;
  }
  built_ = true;
  return true;
}

void TForm1::LayOutControls() {
  const layout::Box image = Place(Image1, layout::kImage1Box, dpi_);
  // The picture control shows the portrait already stretched to its size, which it keeps as is.
  GdiObject<HBITMAP> portrait = SmoothlyScaled(portraitSource_.get(), {image.width, image.height});
  SendMessageW(Image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(portrait.get()));
  portrait_ = std::move(portrait);
  Place(spch, layout::kSpchBox, dpi_);
  Place(Accept, layout::kAcceptBox, dpi_);
  // The button lets go of its old font only once it holds the new one.
  GdiObject<HFONT> formFont = FontOf(layout::kFormFont, dpi_);
  SetFont(Accept, formFont);
  formFont_ = std::move(formFont);
  spchLabel_.SetDensity(dpi_);
}

void TForm1::OnCommand(WORD id, WORD code) {
  if (id == kAcceptId && code == BN_CLICKED) AcceptClick();
}

void TForm1::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(form_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, kKeepStacking);
  LayOutControls();
}

LRESULT TForm1::OnCtlColorStatic(HDC context) {
  // Only the label draws text: black on the form's yellow, over a box it fills itself.
  SetTextColor(context, ToColorRef(layout::kSpchTextColour));
  SetBkColor(context, ToColorRef(layout::kFormColour));
  return reinterpret_cast<LRESULT>(formBrush_.get());
}

void TForm1::OnEraseBackground(HDC context) {
  RECT client;
  GetClientRect(form_, &client);
  FillRect(context, &client, formBrush_.get());
}

void TForm1::AcceptClick() {
  // Owned by the form, which it disables while it is open; the ticks go on meanwhile.
  // Whichever button closes it, the apology is accepted.
  MessageBoxW(form_, WidenUtf8(layout::kCreditText).c_str(), L"", MB_OKCANCEL);
  PostQuitMessage(0);
}

void TForm1::Timer1Timer() {
  // The core jumps within the screen in the layout's units, as the Qt window's does.
  const PrimaryTick primaryTick =
      RunTickOnPrimary(state_, services_.readClock(), services_.primaryMonitor());
  JumpWindow(primaryTick.place);
  SetWindowTextW(spch, WidenLatin1(primaryTick.tick.sentence).c_str());
  announcer_.TextChanged();
}

void TForm1::JumpWindow(layout::Point place) {
  // Row first, then column: two moves, each keeping the other edge.
  RECT now;
  GetWindowRect(form_, &now);
  SetWindowPos(form_, nullptr, now.left, place.y, 0, 0, kMoveOnly);
  SetWindowPos(form_, nullptr, place.x, place.y, 0, 0, kMoveOnly);
}

}  // namespace apology::win32
