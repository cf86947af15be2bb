/*
 * Measures and breaks a text at layout scale, then draws those same lines at a device's density.
 * The lines hold indexes into the text, so drawing needs the very text that was laid out. Both
 * steps put back the context's old font.
 */
#include "label_text.h"

#include "dpi_scale.h"

namespace apology::win32 {

LaidOutText LayOutText(HDC context, std::wstring_view text, HFONT layoutFont, int width) {
  LaidOutText laidOut;
  const HGDIOBJ old = SelectObject(context, layoutFont);
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  laidOut.lineHeight = metrics.tmHeight;  // DrawText's, without the external leading
  laidOut.extents.resize(text.size());
  SIZE size{};
  // With no pointer for a fitting count, the width limit of 0 is ignored and every character is
  // measured. Empty text or a failed measurement leaves no lines.
  if (!text.empty() && GetTextExtentExPointW(context, text.data(), static_cast<int>(text.size()), 0,
                                             nullptr, laidOut.extents.data(), &size)) {
    laidOut.lines = WrapText(text, laidOut.extents, width);
  }
  SelectObject(context, old);
  return laidOut;
}

void DrawLaidOutText(HDC context, const RECT& box, std::wstring_view text,
                     const LaidOutText& laidOut, HFONT deviceFont, int dpi) {
  const HGDIOBJ old = SelectObject(context, deviceFont);
  const UINT oldAlign = SetTextAlign(context, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  std::vector<INT> advances;
  for (std::size_t row = 0; row < laidOut.lines.size(); ++row) {
    const TextLine& line = laidOut.lines[row];
    // Each character's left edge is its layout place scaled, so rounding never adds up.
    const int start = line.begin > 0 ? laidOut.extents[line.begin - 1] : 0;
    advances.clear();
    int left = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      // Extents of 5, 10 and 15 at 144 dpi end at 8, 15 and 23, so the advances are 8, 7 and 8;
      // rounding each width alone would reach 24.
      const int right = ToDevice(laidOut.extents[i] - start, dpi);
      advances.push_back(right - left);
      left = right;
    }
    const int top = box.top + ToDevice(static_cast<int>(row) * laidOut.lineHeight, dpi);
    ExtTextOutW(context, box.left, top, ETO_CLIPPED, &box, text.data() + line.begin,
                static_cast<UINT>(line.end - line.begin), advances.data());
  }
  SetTextAlign(context, oldAlign);
  SelectObject(context, old);
}

}  // namespace apology::win32
