/*
 * Converts lengths between layout units and device pixels with one rounding rule, and runs a tick
 * in layout units before placing it in device pixels.
 */
#include "dpi_scale.h"

#include <cstdint>

namespace apology::win32 {
namespace {

int MulDivRounded(int value, int numerator, int denominator) {
  // The product is taken in 64 bits so that it cannot overflow. Division truncates towards zero,
  // so half is added away from it: 5 at 144 dpi is (720 + 48) / 96 = 8, and -5 gives -8. The
  // denominator must be positive.
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

}  // namespace

int ToDevice(int value, int dpi) {
  return MulDivRounded(value, dpi, kLayoutDpi);
}

layout::Point ToDevice(layout::Point point, int dpi) {
  return {ToDevice(point.x, dpi), ToDevice(point.y, dpi)};
}

layout::Size ToDevice(layout::Size size, int dpi) {
  return {ToDevice(size.width, dpi), ToDevice(size.height, dpi)};
}

layout::Box ToDevice(layout::Box box, int dpi) {
  return {ToDevice(box.left, dpi), ToDevice(box.top, dpi), ToDevice(box.width, dpi),
          ToDevice(box.height, dpi)};
}

ScreenSize ToLayoutUnits(ScreenSize screen, int dpi) {
  return {MulDivRounded(screen.width, kLayoutDpi, dpi),
          MulDivRounded(screen.height, kLayoutDpi, dpi)};
}

PrimaryTick RunTickOnPrimary(ApologyState& state, const ClockReading& reading,
                             const Monitor& primary) {
  // A primary monitor 1920 wide at 144 dpi is passed on as 1280.
  const Tick tick = RunTick(state, reading, ToLayoutUnits(primary.size, primary.dpi));
  return {tick, ToDevice(layout::Point{tick.left, tick.top}, primary.dpi)};
}

}  // namespace apology::win32
