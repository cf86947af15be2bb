#include "start_place.h"

#include <algorithm>
#include <cmath>

namespace apology::layout {
namespace {

int OnScreen(int start, int window, int screen) {
  return std::max(0, std::min(start, screen - window));
}

// The farthest place along one axis at which the window still ends on the screen; negative
// where it is the larger. The estimate is corrected in whole units against the rounding itself.
int FarthestPlace(int window, int pixels, double ratio) {
  const int room = pixels - ToDevicePixels(window, ratio);
  int place = static_cast<int>(std::floor(room / ratio));
  while (ToDevicePixels(place + 1, ratio) <= room) ++place;
  while (ToDevicePixels(place, ratio) > room) --place;
  return place;
}

}  // namespace

Point StartPlace(Point start, Size window, Size screen) {
  return {OnScreen(start.x, window.width, screen.width),
          OnScreen(start.y, window.height, screen.height)};
}

int ToDevicePixels(int value, double ratio) {
  return static_cast<int>(std::lround(value * ratio));
}

Size RoomOnScreen(Size window, Size pixels, double ratio) {
  return {FarthestPlace(window.width, pixels.width, ratio) + window.width,
          FarthestPlace(window.height, pixels.height, ratio) + window.height};
}

}  // namespace apology::layout
