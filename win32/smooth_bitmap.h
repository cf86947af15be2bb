#pragma once

#include <windows.h>

#include "form_layout.h"
#include "gdi_object.h"

namespace apology::win32 {

// `source` stretched smoothly to `size`, as a 24-bit bitmap that a picture control shows pixel
// for pixel: its own stretch repeats pixels, blocky at high densities. Nothing where GDI has no
// room for it.
GdiObject<HBITMAP> SmoothlyScaled(HBITMAP source, layout::Size size);

}  // namespace apology::win32
