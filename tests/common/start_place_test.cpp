#include "start_place.h"

#include <gtest/gtest.h>

#include <cmath>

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

// On every screen at every scale, the farthest place the start (or a tick) can take ends the
// window on the screen in device pixels; and the start's farthest place is the one it had with
// the screen's size rounded into layout units, as Qt gives it, wherever that one was on screen.
TEST(start_place, RoomEndsTheWindowOnTheScreenAtEveryScale) {
  using apology::layout::kFormClientSize;
  using apology::layout::RoomOnScreen;
  using apology::layout::ToDevicePixels;
  constexpr Size kScreens[] = {{1366, 768},  {1280, 1024}, {1920, 1080}, {2560, 1440},
                               {3000, 2000}, {800, 600},   {1024, 768},  {1200, 800}};
  constexpr double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 2.5};
  struct Axis {
    const char* name;
    int window, pixels, room, margin;
  };
  for (const Size screen : kScreens) {
    for (const double ratio : kRatios) {
      const Size room = RoomOnScreen(kFormClientSize, screen, ratio);
      for (const Axis axis :
           {Axis{"across", kFormClientSize.width, screen.width, room.width, apology::kJumpMarginX},
            Axis{"down", kFormClientSize.height, screen.height, room.height,
                 apology::kJumpMarginY}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " at "
                                        << ratio * 100 << " %, " << axis.name);
        const int window = ToDevicePixels(axis.window, ratio);
        const auto end = [&](int place) { return ToDevicePixels(place, ratio) + window; };
        const int farthest = axis.room - axis.window;
        if (window > axis.pixels) {
          EXPECT_LT(farthest, 0);  // the start pins it to the edge
          continue;
        }
        EXPECT_LE(end(farthest), axis.pixels);
        EXPECT_GT(end(farthest + 1), axis.pixels);
        const int rounded = static_cast<int>(std::lround(axis.pixels / ratio));
        if (end(rounded - axis.window) <= axis.pixels) {
          EXPECT_EQ(farthest, rounded - axis.window);
        }
        if (rounded > axis.margin) {
          EXPECT_LE(end(rounded - axis.margin - 1), axis.pixels);  // a tick's farthest
        }
      }
    }
  }
}
