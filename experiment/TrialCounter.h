#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"

#include <cstdint>

namespace experiment {

// The instructions that draw: the fastest this processor has (AVX-512 where
// it has it, chosen at run time), or plain C++, which runs everywhere (and
// which the compiler also vectorises for AVX2, again chosen at run time).
enum class DrawInstructions { kFastest, kPortable };

// The trials of an unlisted run: `count` trials (none when it is 0 or less)
// drawn from the generator state `state`, which is left advanced by exactly
// the draws of those trials. Returns the same tally as drawing trial by trial
// with RandomBelow, without composing or asking anything, so it cannot fail.
// The result does not depend on `instructions`, only the time does.
//
// Works on blocks of draws side by side; allocates nothing, takes no lock and
// uses no other thread.
[[nodiscard]] ExperimentTally CountTrials(std::int32_t count, RandomState& state,
                                          DrawInstructions instructions = DrawInstructions::kFastest) noexcept;

}  // namespace experiment
