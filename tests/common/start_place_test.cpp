#include "start_place.h"

#include <gtest/gtest.h>

using apology::layout::Point;
using apology::layout::Size;
using apology::layout::StartPlace;

TEST(start_place, KeepsTheWholeWindowOnTheScreen) {
  struct Case {
    const char* what;
    Point start;
    Size window;
    Size screen;
    Point expected;
  };
  constexpr Point kStart{780, 122};
  constexpr Size kWindow{177, 248};
  const Case cases[] = {
      {"1024x768: the start place itself", kStart, kWindow, {1024, 768}, kStart},
      {"exactly room for it", kStart, kWindow, {957, 370}, kStart},
      {"640x480: moved left only", kStart, kWindow, {640, 480}, {463, 122}},
      {"320x240, lower than the window: top edge", kStart, kWindow, {320, 240}, {143, 0}},
      {"smaller both ways: top left", kStart, kWindow, {100, 100}, {0, 0}},
      {"1366x768 at 200 %, device pixels", {1560, 244}, {354, 496}, {1366, 768}, {1012, 244}},
      {"1366x768 at 200 %, Qt's pixels", kStart, kWindow, {683, 384}, {506, 122}},
      {"no screen", kStart, kWindow, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point place = StartPlace(c.start, c.window, c.screen);
    EXPECT_EQ(place.x, c.expected.x);
    EXPECT_EQ(place.y, c.expected.y);
  }
}
