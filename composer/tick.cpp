#include "tick.h"

#include <algorithm>
#include <limits>

#include "composer.h"

namespace apology {
namespace {

// The room left for the window along one side. A screen smaller than the margin would wrap
// to a huge bound and throw the window out of reach, so such a screen pins it to 0.
std::uint16_t JumpBound(int screen_extent, int margin) {
  return static_cast<std::uint16_t>(
      std::clamp(screen_extent - margin, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

}  // namespace

Tick RunTick(ApologyState& state, const ClockReading& reading, const ScreenSize& screen) {
  RandomSource random;
  random.SeedFromClock(reading);
  ComposeApology(state, random);
  Tick tick;
  tick.top = random.DrawBelow(JumpBound(screen.height, kJumpMarginY));
  tick.left = random.DrawBelow(JumpBound(screen.width, kJumpMarginX));
  ApplyCannedApology(state, random);
  std::copy(random.draws().begin(), random.draws().end(), tick.draws.begin());
  tick.sentence = state.Sentence.view();
  return tick;
}

}  // namespace apology
