#include "start_place.h"

#include <algorithm>

namespace apology::layout {
namespace {

int OnScreen(int start, int window, int screen) {
  return std::max(0, std::min(start, screen - window));
}

}  // namespace

Point StartPlace(Point start, Size window, Size screen) {
  return {OnScreen(start.x, window.width, screen.width),
          OnScreen(start.y, window.height, screen.height)};
}

}  // namespace apology::layout
