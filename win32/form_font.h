#pragma once

#include <windows.h>

#include "form_layout.h"
#include "gdi_object.h"

namespace apology::win32 {

// `spec` at `dpi`; the face is the system's message font where the layout names "System",
// which stands for the platform's own.
GdiObject<HFONT> FontOf(const layout::FontSpec& spec, int dpi);

}  // namespace apology::win32
