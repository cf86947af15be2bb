#pragma once

#include "form_layout.h"

namespace apology::layout {

// Where a window of `window`'s size starts on a screen of `screen`'s size, all in one unit and
// relative to the screen's top-left corner: at `start` where the whole window lies on the screen
// there, else along each axis at the nearest place that keeps it wholly on the screen, or at
// the screen's top or left edge where the window is the larger. Nothing else depends on it: the
// ticks place the window within the screen by themselves.
Point StartPlace(Point start, Size window, Size screen);

}  // namespace apology::layout
