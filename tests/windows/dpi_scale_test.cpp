/*
 * Checks the scaling between layout units and device pixels, one unit being dpi / 96 pixels:
 * ToDevice multiplies, ToLayoutUnits divides, and both round to whole numbers. The first two tests
 * hold each direction against tables of fixed results. The last runs RunTickOnPrimary beside the
 * plain RunTick over the same clock readings and expects the same sentence and the scaled place.
 */
#include "dpi_scale.h"

#include <gtest/gtest.h>

#include <cmath>

using apology::ScreenSize;
using apology::win32::ToDevice;
using apology::win32::ToLayoutUnits;
namespace layout = apology::layout;

// The form at the densities Windows offers: 100 %, 125 %, 150 %, 200 %; 192 dpi makes the
// window what the Qt window is at 200 %.
TEST(dpi_scale, ScalesTheLayoutAsWindowsRoundsIt) {
  struct Case {
    int dpi;
    layout::Size form;
    layout::Point start;
    layout::Box image;
  };
  // Rows that do not scale evenly pin the rounding: the form's 177 at 144 dpi is 265.5 and becomes
  // 266, the image's 193 at 120 dpi is 241.25 and becomes 241.
  const Case cases[] = {
      {96, {177, 248}, {780, 122}, {-16, 0, 193, 193}},
      {120, {221, 310}, {975, 153}, {-20, 0, 241, 241}},
      {144, {266, 372}, {1170, 183}, {-24, 0, 290, 290}},
      {192, {354, 496}, {1560, 244}, {-32, 0, 386, 386}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const layout::Size form = ToDevice(layout::kFormClientSize, c.dpi);
    EXPECT_EQ(form.width, c.form.width);
    EXPECT_EQ(form.height, c.form.height);
    const layout::Point start = ToDevice(layout::kFormStart, c.dpi);
    EXPECT_EQ(start.x, c.start.x);
    EXPECT_EQ(start.y, c.start.y);
    const layout::Box image = ToDevice(layout::kImage1Box, c.dpi);
    EXPECT_EQ(image.left, c.image.left);
    EXPECT_EQ(image.top, c.image.top);
    EXPECT_EQ(image.width, c.image.width);
    EXPECT_EQ(image.height, c.image.height);
  }
}

// A tick jumps within the screen in the layout's units; rounding halves away from zero.
TEST(dpi_scale, MeasuresTheScreenInLayoutUnits) {
  struct Case {
    ScreenSize device;
    int dpi;
    ScreenSize layout;
  };
  // 1366 / 1.25 is 1092.8, so 1093; one pixel at 192 dpi is 0.5 and still counts as 1.
  const Case cases[] = {
      {{1024, 768}, 96, {1024, 768}},
      {{2048, 1536}, 192, {1024, 768}},
      {{1920, 1080}, 144, {1280, 720}},
      {{1366, 768}, 120, {1093, 614}},
      {{1, 1}, 192, {1, 1}},
      {{0, 0}, 144, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device.width << "x" << c.device.height << " at " << c.dpi);
    const ScreenSize screen = ToLayoutUnits(c.device, c.dpi);
    EXPECT_EQ(screen.width, c.layout.width);
    EXPECT_EQ(screen.height, c.layout.height);
  }
  EXPECT_EQ(ToDevice(-3, 144), -5);  // -4.5
  EXPECT_EQ(ToDevice(723, 192), 1446);
}

// Every jump lands on the primary monitor: the core's places within the primary's size in the
// layout's units, then in the primary's device pixels, whatever density the window has now.
TEST(dpi_scale, JumpsWithinThePrimaryAtItsDensity) {
  struct Case {
    apology::win32::Monitor primary;
    // Written out, like the scale (dpi / 96), so that the expected places do not lean on the
    // conversions under test.
    ScreenSize layout;
    double scale;
  };
  const Case cases[] = {
      {{{1920, 1080}, 144}, {1280, 720}, 1.5},
      {{{2048, 1536}, 192}, {1024, 768}, 2.0},
      {{{1366, 768}, 120}, {1093, 614}, 1.25},
      {{{1024, 768}, 96}, {1024, 768}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.primary.size.width << "x" << c.primary.size.height
                                    << " at " << c.primary.dpi);
    // One state a side, both starting equal and given the same readings, so neither run can
    // disturb the other's sentences.
    apology::ApologyState onPrimary;
    apology::ApologyState inLayoutUnits;
    apology::ClockReading reading{10, 0, 0, 2};
    for (int tick = 0; tick < 40; ++tick, reading = apology::Advance(reading, 250)) {
      const apology::win32::PrimaryTick jump =
          apology::win32::RunTickOnPrimary(onPrimary, reading, c.primary);
      const apology::Tick core = apology::RunTick(inLayoutUnits, reading, c.layout);
      EXPECT_EQ(jump.tick.sentence, core.sentence);
      // lround takes halves away from zero too: a core.left of 5 at 1.5 is 7.5 and must land on 8.
      EXPECT_EQ(jump.place.x, std::lround(core.left * c.scale));
      EXPECT_EQ(jump.place.y, std::lround(core.top * c.scale));
    }
  }
}
