#pragma once

#include "form_layout.h"

namespace apology::layout {

// Where a window of `window`'s size starts on a screen of `screen`'s size, all in one unit and
// relative to the screen's top-left corner: at `start` where the whole window lies on the screen
// there, else along each axis at the nearest place that keeps it wholly on the screen, or at
// the screen's top or left edge where the window is the larger. Nothing else depends on it: the
// ticks place the window within the screen by themselves.
Point StartPlace(Point start, Size window, Size screen);

// A place or size in layout units as device pixels, `ratio` of them to a unit, rounded half
// away from zero, as Qt scales a window's place and size.
int ToDevicePixels(int value, double ratio);

// The screen, `pixels` device pixels at `ratio`, in layout units as StartPlace needs it for a
// window of `window`'s size: the farthest place that ends the window on the screen in device
// pixels, plus the window's size. The screen's size merely rounded into layout units can be a
// pixel or two too many, since the place and the size are each rounded on their own.
Size RoomOnScreen(Size window, Size pixels, double ratio);

}  // namespace apology::layout
