#pragma once

#include <windows.h>

#include "form_layout.h"
#include "gdi_object.h"

namespace apology::win32 {

// A STATIC label that draws its own text: broken into lines as the STATIC breaks it at the
// layout's scale and drawn in exact proportion at the label's density (see DrawLaidOutText), so
// that a text takes the same lines at 150 % as at 100 %. The control keeps its class, style and
// text for screen readers; its background and colours come from its parent's WM_CTLCOLORSTATIC, as
// a STATIC's.
class WrappedLabel {
 public:
  WrappedLabel(layout::FontSpec font, int width) : font_(font), width_(width) {}
  WrappedLabel(const WrappedLabel&) = delete;
  WrappedLabel& operator=(const WrappedLabel&) = delete;

  // Draws `label` from now on; false when it cannot.
  bool Attach(HWND label);
  // The label's font for `dpi`, which it is then drawn at.
  void SetDensity(int dpi);

 private:
  static LRESULT CALLBACK Procedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
  void Paint();

  layout::FontSpec font_;
  int width_;  // in the layout's units
  HWND label_ = nullptr;
  int dpi_ = 0;
  GdiObject<HFONT> layoutFont_;  // what the text is measured in
  GdiObject<HFONT> deviceFont_;  // what it is drawn in
};

}  // namespace apology::win32
