#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "apology_state.h"
#include "clock_reading.h"
#include "random_source.h"

namespace apology {

// The primary display's size in pixels.
struct ScreenSize {
  int width = 0;
  int height = 0;
};

// How often the window jumps and shows a new apology.
inline constexpr std::chrono::milliseconds kTickInterval{2500};

// The room the window keeps clear of the right and bottom edges when it jumps.
inline constexpr int kJumpMarginX = 300;
inline constexpr int kJumpMarginY = 275;

// One tick's outcome: where the window's top-left corner goes, relative to the screen's,
// the ten draws in order, and the text the label shows.
struct Tick {
  std::uint16_t top = 0;
  std::uint16_t left = 0;
  std::array<std::uint16_t, kDrawsPerTick> draws{};
  std::string_view sentence;  // views state.Sentence: valid until the next tick
};

// Runs a whole tick in its fixed order: seed from `reading`, compose (draws 1-7), row then
// column within `screen` (draws 8-9), canned line (draw 10).
Tick RunTick(ApologyState& state, const ClockReading& reading, const ScreenSize& screen);

}  // namespace apology
