#pragma once

#include "form_layout.h"
#include "tick.h"

// The layout's device-independent pixels (96 per inch) and a window's device pixels, both
// ways. Plain arithmetic, so that it can be checked from tables.
namespace apology::win32 {

inline constexpr int kLayoutDpi = 96;

// `value` at `dpi`, rounded half away from zero, as MulDiv rounds.
int ToDevice(int value, int dpi);
layout::Point ToDevice(layout::Point point, int dpi);
layout::Size ToDevice(layout::Size size, int dpi);
layout::Box ToDevice(layout::Box box, int dpi);

// A screen measured in device pixels, in the layout's units: the core jumps within it, so
// that a tick's place is the same at every density (as the Qt window's is).
ScreenSize ToLayoutUnits(ScreenSize screen, int dpi);

// A monitor's size in device pixels and its density.
struct Monitor {
  ScreenSize size;
  int dpi = kLayoutDpi;
};

// A tick, and where it puts the window's top-left corner in the device pixels of the primary
// monitor, on which every jump lands: whichever monitor's density the window has until then.
struct PrimaryTick {
  Tick tick;
  layout::Point place;
};
PrimaryTick RunTickOnPrimary(ApologyState& state, const ClockReading& reading,
                             const Monitor& primary);

}  // namespace apology::win32
