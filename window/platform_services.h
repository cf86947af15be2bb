#pragma once

#include <QRect>
#include <QSize>
#include <functional>

#include "clock_reading.h"

class QTimer;

namespace apology {

// A screen's geometry in device-independent pixels, and its size in device pixels with their
// ratio to those. Made of a geometry alone, it has one device pixel to each.
struct ScreenGeometry {
  ScreenGeometry(QRect geometry = {}) : geometry(geometry), pixels(geometry.size()) {}
  ScreenGeometry(QRect geometry, QSize pixels, qreal ratio)
      : geometry(geometry), pixels(pixels), ratio(ratio) {}

  QRect geometry;
  QSize pixels;
  qreal ratio = 1;
};

// The primary screen's, empty when there is none.
ScreenGeometry PrimaryScreenGeometry();

// Starts `timer`; false when the platform has no timer to give.
bool StartTimer(QTimer& timer);

// What the form asks of the platform, replaceable so that tests can fix the clock and the
// screen or make the timer fail.
struct PlatformServices {
  std::function<ClockReading()> readClock = ReadClock;
  std::function<ScreenGeometry()> primaryScreen = PrimaryScreenGeometry;
  std::function<bool(QTimer&)> startTimer = StartTimer;
};

}  // namespace apology
