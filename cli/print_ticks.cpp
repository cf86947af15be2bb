#include "print_ticks.h"

#include <chrono>

#include "apology_state.h"
#include "output.h"
#include "tick.h"

namespace apology::cli {
namespace {

// Clock readings count in hundredths of a second.
constexpr auto kTickHundredths =
    std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::centi>>(kTickInterval)
        .count();

}  // namespace

void PrintTicks(TextOutput& out, const ClockReading& first, const Options& options) {
  // One state for the whole run, as the window keeps one from tick to tick.
  ApologyState state;
  ClockReading clock = first;
  for (std::uint32_t i = 0; i < options.ticks && out.Good(); ++i) {
    const Tick tick = RunTick(state, clock, options.screen);
    if (options.json) {
      WriteJsonLine(out, clock, options.screen, tick);
    } else {
      WriteTextLine(out, tick);
    }
    clock = Advance(clock, kTickHundredths);
  }
}

}  // namespace apology::cli
