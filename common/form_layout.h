#pragma once

#include <chrono>
#include <cstdint>

#include "credit_text.h"
#include "tick.h"

// The form's stored layout, value by value, in device-independent pixels (96 per inch): each
// window scales them for its screen's density, so it looks the same at any scale. Plain values,
// so that both windows read the one layout.
namespace apology::layout {

struct Point {
  int x;
  int y;
};

struct Size {
  int width;
  int height;
};

struct Box {
  int left;
  int top;
  int width;
  int height;
};

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

struct FontSpec {
  const char* family;
  int pixelSize;  // character height without internal leading
};

// Form1: a borderless, topmost panel.
inline constexpr char kFormCaption[] = "Vantrobe apology generator";  // never drawn: no title bar
// Relative to the primary screen's top-left corner, where the window fits there (start_place.h).
inline constexpr Point kFormStart{780, 122};
inline constexpr Size kFormClientSize{177, 248};
inline constexpr Colour kFormColour{255, 255, 0};   // pure yellow
inline constexpr FontSpec kFormFont{"System", 13};  // the button's; no such font: platform sans

// Image1: the portrait, a 95x102 bitmap stretched unevenly to fill its box; its 16 leftmost
// columns lie outside the window.
inline constexpr Box kImage1Box{-16, 0, 193, 193};
// What a screen reader says of it: a name, and one sentence on what it shows.
inline constexpr char kImage1AccessibleName[] = "Portrait";
inline constexpr char kImage1AccessibleDescription[] =
    "A cartoon man in a dark suit and red tie, with worried eyebrows, a small sad mouth and a "
    "drop of sweat on his brow.";

// spch: reaches one row below the form and over the portrait's last row; both are clipped.
inline constexpr Box kSpchBox{0, 192, 177, 57};
inline constexpr char kSpchCaption[] = "SORRY!";           // until the first tick
inline constexpr FontSpec kSpchFont{"Comic Sans MS", 12};  // Debian resolves it to Comic Neue
inline constexpr Colour kSpchTextColour{0, 0, 0};

// Accept: over the portrait's lower left.
inline constexpr Box kAcceptBox{8, 152, 73, 33};
inline constexpr char kAcceptCaption[] = "Accept";

// Timer1: the first tick comes one interval after the form is built, then one each time; the
// command shares the interval.
inline constexpr std::chrono::milliseconds kTimer1Interval = kTickInterval;

// The Accept box: a build setting of the form "by NAME  EMAIL"; its title stays empty.
inline constexpr char kCreditText[] = APOLOGY_CREDIT_TEXT;

}  // namespace apology::layout
