#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "accessibility.h"
#include "apology_state.h"
#include "form_layout.h"
#include "gdi_object.h"
#include "platform_services.h"
#include "wrapped_label.h"

namespace apology::win32 {

// The one window: the portrait, the speech label and the Accept button on a yellow,
// borderless, topmost panel that jumps to a new place at every tick of Timer1.
class TForm1 {
 public:
  explicit TForm1(PlatformServices services = {});
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Builds the window, hidden, from the stored layout at its monitor's density and starts
  // Timer1. When that fails, returns what failed in words, and there is no window.
  std::optional<std::wstring> Create(HINSTANCE instance);
  // Shows the window, the keyboard focus on Accept.
  void Show();
  HWND handle() const { return form_; }

  HWND Image1 = nullptr;
  HWND Accept = nullptr;
  HWND spch = nullptr;
  static constexpr UINT_PTR Timer1 = 1;  // the timer's id on the form

  void AcceptClick();
  void Timer1Timer();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCreate();
  void OnCommand(WORD id, WORD code);
  void OnDpiChanged(int dpi, const RECT& suggested);
  LRESULT OnCtlColorStatic(HDC context);
  void OnEraseBackground(HDC context);

  // Places the controls, stretches the portrait and makes the fonts for dpi_.
  void LayOutControls();
  void JumpWindow(layout::Point place);

  PlatformServices services_;
  HWND form_ = nullptr;
  int dpi_ = 0;
  GdiObject<HBRUSH> formBrush_;
  GdiObject<HBITMAP> portraitSource_;  // the portrait as stored
  GdiObject<HBITMAP> portrait_;        // stretched for dpi_
  GdiObject<HFONT> formFont_;
  WrappedLabel spchLabel_{layout::kSpchFont, layout::kSpchBox.width};
  LabelAnnouncer announcer_;
  ApologyState state_;                   // the composer's working texts, kept from tick to tick
  bool built_ = false;                   // WM_CREATE went through
  std::optional<std::wstring> failure_;  // what failed, where it did not
};

}  // namespace apology::win32
