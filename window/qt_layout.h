#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "form_layout.h"

// The form's layout in Qt's types, and what only the Qt window has: its images as resources.
namespace apology::layout {

inline QPoint ToQPoint(Point point) {
  return {point.x, point.y};
}
inline QSize ToQSize(Size size) {
  return {size.width, size.height};
}
inline QRect ToQRect(Box box) {
  return {box.left, box.top, box.width, box.height};
}
inline QRgb ToQRgb(Colour colour) {
  return qRgb(colour.red, colour.green, colour.blue);
}

inline QFont FontOf(const FontSpec& spec) {
  QFont font(QString::fromLatin1(spec.family));
  font.setPixelSize(spec.pixelSize);
  return font;
}

struct ImageResource {
  const char* path;
  const char* format;  // named, so that Qt need not load every image plugin to guess it
};

// A window manager shows it at 16 to 48 px; the larger sizes are for the desktop entry, and
// would only take longer to decode and hand over. PNG: Qt's SVG plugin is not loaded.
inline constexpr ImageResource kIconResource{":/icons/apology-generator-48.png", "PNG"};
inline constexpr ImageResource kPortraitResource{":/portrait.bmp", "BMP"};

}  // namespace apology::layout
