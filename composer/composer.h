#pragma once

#include "apology_state.h"
#include "random_source.h"

namespace apology {

// Draws 1-7 of a tick: rewrites every field of `state` with a freshly composed sentence.
void ComposeApology(ApologyState& state, RandomSource& random);

// Draw 10 of a tick: replaces the sentence with a canned line in 43 of 144 outcomes.
void ApplyCannedApology(ApologyState& state, RandomSource& random);

}  // namespace apology
