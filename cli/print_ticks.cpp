#include "print_ticks.h"

#include "apology_state.h"
#include "output.h"

namespace apology::cli {

void PrintTicks(std::ostream& out, const ClockReading& first, const Options& options) {
  // One state for the whole run, as the window keeps one from tick to tick.
  ApologyState state;
  ClockReading clock = first;
  for (std::uint32_t i = 0; i < options.ticks && out; ++i) {
    const Tick tick = RunTick(state, clock, options.screen);
    if (options.json) {
      WriteJsonLine(out, clock, options.screen, tick);
    } else {
      WriteTextLine(out, tick);
    }
    clock = Advance(clock, kTickInterval);
  }
}

}  // namespace apology::cli
