#pragma once

#include <QRect>
#include <functional>

#include "clock_reading.h"

class QTimer;

namespace apology {

// The primary screen's geometry in device-independent pixels, empty when there is none.
QRect PrimaryScreenGeometry();

// Starts `timer`; false when the platform has no timer to give.
bool StartTimer(QTimer& timer);

// What the form asks of the platform, replaceable so that tests can fix the clock and the
// screen or make the timer fail.
struct PlatformServices {
  std::function<ClockReading()> readClock = ReadClock;
  std::function<QRect()> primaryScreen = PrimaryScreenGeometry;
  std::function<bool(QTimer&)> startTimer = StartTimer;
};

}  // namespace apology
