#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "credit_text.h"
#include "tick.h"

// The form's stored layout, value by value, in device-independent pixels: Qt scales them
// on high-density screens, so the window looks the same at any scale factor.
namespace apology::layout {

struct FontSpec {
  const char* family;
  int pixelSize;  // character height without internal leading
};

inline QFont FontOf(const FontSpec& spec) {
  QFont font(QString::fromLatin1(spec.family));
  font.setPixelSize(spec.pixelSize);
  return font;
}

struct ImageResource {
  const char* path;
  const char* format;  // named, so that Qt need not load every image plugin to guess it
};

// Form1: a borderless, topmost panel.
inline constexpr char kFormCaption[] = "Vantrobe apology generator";  // never drawn: no title bar
inline constexpr QPoint kFormStart{780, 122};  // relative to the primary screen's top-left corner
inline constexpr QSize kFormClientSize{177, 248};
inline constexpr QRgb kFormColour = qRgb(255, 255, 0);  // pure yellow
inline constexpr FontSpec kFormFont{"System", 13};      // the button's; no such font: platform sans
// A window manager shows it at 16 to 48 px; the larger sizes are for the desktop entry, and
// would only take longer to decode and hand over. PNG: Qt's SVG plugin is not loaded.
inline constexpr ImageResource kIconResource{":/icons/apology-generator-48.png", "PNG"};

// Image1: the portrait, stretched unevenly to fill its box; its 16 leftmost columns lie
// outside the window.
inline constexpr QRect kImage1Box{-16, 0, 193, 193};
inline constexpr ImageResource kPortraitResource{":/portrait.bmp", "BMP"};
// What a screen reader says of it: a name, and one sentence on what it shows.
inline constexpr char kImage1AccessibleName[] = "Portrait";
inline constexpr char kImage1AccessibleDescription[] =
    "A cartoon man in a dark suit and red tie, with worried eyebrows, a small sad mouth and a "
    "drop of sweat on his brow.";

// spch: reaches one row below the form and over the portrait's last row; both are clipped.
inline constexpr QRect kSpchBox{0, 192, 177, 57};
inline constexpr char kSpchCaption[] = "SORRY!";           // until the first tick
inline constexpr FontSpec kSpchFont{"Comic Sans MS", 12};  // Debian resolves it to Comic Neue
inline constexpr QRgb kSpchTextColour = qRgb(0, 0, 0);

// Accept: over the portrait's lower left.
inline constexpr QRect kAcceptBox{8, 152, 73, 33};
inline constexpr char kAcceptCaption[] = "Accept";

// Timer1: the first tick comes one interval after the form is built, then one each time; the
// command shares the interval.
inline constexpr std::chrono::milliseconds kTimer1Interval = kTickInterval;

// The Accept box: a build setting of the form "by NAME  EMAIL"; its title stays empty.
inline constexpr char kCreditText[] = APOLOGY_CREDIT_TEXT;

}  // namespace apology::layout
