#pragma once

#include "experiment/bulk/FillChoice.h"
#include "experiment/ExperimentTally.h"
#include "experiment/RandomState.h"

#include <cstdint>

namespace experiment {

// The trials of an unlisted run: `count` trials (none when it is 0 or less)
// drawn from the generator state `state`, which is left advanced by exactly
// the draws of those trials. Returns the same tally as drawing trial by trial
// with RandomBelow, without composing or asking anything, so it cannot fail.
// The result does not depend on `instructions`, only the time does.
//
// Codes blocks of draws (DrawCoding.h) and reads them with the trial
// automaton (TrialAutomaton.h); allocates nothing, takes no lock, uses no
// other thread and touches no thread's random state but through `state`.
[[nodiscard]] ExperimentTally CountTrials(std::int32_t count, RandomState& state,
                                          DrawInstructions instructions = DrawInstructions::kFastest) noexcept;

}  // namespace experiment
