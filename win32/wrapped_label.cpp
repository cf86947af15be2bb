/*
 * Takes over a STATIC's painting by subclassing it. Attach must come first, as it stores the
 * control; SetDensity then supplies the drawing font and scale. Each paint reads the control's
 * current text and breaks it by the layout font and width, so a density change replaces only what
 * it is drawn with.
 */
#include "wrapped_label.h"

#include <commctrl.h>

#include "dpi_scale.h"
#include "form_font.h"
#include "label_text.h"
#include "window_text.h"

namespace apology::win32 {

bool WrappedLabel::Attach(HWND label) {
  label_ = label;
  layoutFont_ = FontOf(font_, kLayoutDpi);
  // The subclass holds a bare pointer to this object, which must stay valid until WM_NCDESTROY
  // removes the procedure.
  return layoutFont_ && SetWindowSubclass(label, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

void WrappedLabel::SetDensity(int dpi) {
  dpi_ = dpi;
  // The control lets go of its old font only once it holds the new one.
  GdiObject<HFONT> deviceFont = FontOf(font_, dpi);
  SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(deviceFont.get()), FALSE);
  deviceFont_ = std::move(deviceFont);
  InvalidateRect(label_, nullptr, FALSE);
}

LRESULT CALLBACK WrappedLabel::Procedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
  switch (message) {
    case WM_PAINT:
      reinterpret_cast<WrappedLabel*>(self)->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_SETTEXT: {
      // Stored as by any window, without the STATIC's own drawing of it.
      const LRESULT stored = DefWindowProcW(label, message, wParam, lParam);
      // Storing the text draws nothing, so without this the old words would stay on screen.
      InvalidateRect(label, nullptr, FALSE);
      return stored;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(label, Procedure, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(label, message, wParam, lParam);
}

void WrappedLabel::Paint() {
  PAINTSTRUCT paint;
  const HDC context = BeginPaint(label_, &paint);
  RECT client;
  GetClientRect(label_, &client);
  // The parent sets the colours in this context and lends the brush, so the brush is not deleted
  // here.
  const auto background = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(label_), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                   reinterpret_cast<LPARAM>(label_)));
  FillRect(context, &client, background);
  SetBkMode(context, TRANSPARENT);
  const std::wstring text = WindowText(label_);
  DrawLaidOutText(context, client, text, LayOutText(context, text, layoutFont_.get(), width_),
                  deviceFont_.get(), dpi_);
  EndPaint(label_, &paint);
}

}  // namespace apology::win32
