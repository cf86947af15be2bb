/*
 * Copies a bitmap's pixels out of GDI into a Picture, stretches them in plain memory and copies
 * the result into a new DIB section. Reading and writing both describe their pixels through
 * InfoOf, so the two ends share one format. The caller keeps the source and owns the returned
 * bitmap.
 */
#include "smooth_bitmap.h"

#include <algorithm>

#include "bilinear_stretch.h"

namespace apology::win32 {
namespace {

// Bottom-up rows of 24-bit pixels, no alpha channel for the control to blend with.
BITMAPINFO InfoOf(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

GdiObject<HBITMAP> SmoothlyScaled(HBITMAP source, layout::Size size) {
  BITMAP stored{};
  if (!GetObjectW(source, sizeof stored, &stored)) return nullptr;
  Picture picture = Picture::Blank(stored.bmWidth, stored.bmHeight);
  BITMAPINFO info = InfoOf(picture.width, picture.height);
  const HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, source, 0, static_cast<UINT>(picture.height),
                             picture.bytes.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // Fewer rows than asked for would leave part of the picture blank.
  if (rows != picture.height) return nullptr;

  const Picture stretched = StretchBilinear(picture, size.width, size.height);
  info = InfoOf(size.width, size.height);
  void* bits = nullptr;
  GdiObject<HBITMAP> scaled(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!scaled) return nullptr;
  // GDI pads each row to a multiple of four bytes (5 pixels take 16, not 15), so the stretched
  // bytes must be padded alike.
  std::copy(stretched.bytes.begin(), stretched.bytes.end(), static_cast<std::uint8_t*>(bits));
  return scaled;
}

}  // namespace apology::win32
