/*
 * Turns a layout font into a GDI font for one density, which the caller then owns.
 */
#include "form_font.h"

#include <string>

#include "dpi_scale.h"
#include "wide_text.h"

namespace apology::win32 {

GdiObject<HFONT> FontOf(const layout::FontSpec& spec, int dpi) {
  LOGFONTW font{};
  font.lfHeight = -ToDevice(spec.pixelSize, dpi);  // the character height, without leading
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::wstring face = WidenUtf8(spec.family);
  if (face == L"System") {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // If the query fails, the face stays "System".
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      face = metrics.lfMessageFont.lfFaceName;
    }
  }
  // copy() writes no closing null; the zeroed structure supplies it, as at most LF_FACESIZE - 1
  // characters are copied.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

}  // namespace apology::win32
