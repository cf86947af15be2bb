#pragma once

#include "clock_reading.h"
#include "options.h"
#include "text_output.h"

namespace apology::cli {

// Prints options.ticks ticks on options.screen, the first at `first` and each tick interval
// after the one before, one line each as options.json asks. Stops once `out` fails.
void PrintTicks(TextOutput& out, const ClockReading& first, const Options& options);

}  // namespace apology::cli
