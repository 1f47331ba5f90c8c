#pragma once

#include "experiment/bulk/FillChoice.h"
#include "experiment/ExperimentTally.h"
#include "experiment/RandomState.h"

#include <cstdint>

namespace experiment {

// The most worker threads that a count shares its blocks out to; more are
// taken as this many.
inline constexpr int kMostWorkers = 256;

// CountTrials (TrialCounter.h) with its blocks shared out over up to
// `workers` threads: the same tally, and `state` left advanced by exactly the
// same draws, for every worker count. `workers` of 1 or less, or a count too
// small for a round of stretches (StretchRounds.h: trials that fill fewer than
// 2 x StretchRounds::kFewestStretchBlocks blocks, about 380000), is CountTrials
// on the calling thread, and starts no thread.
//
// The count goes in rounds (StretchRounds.h): the calling thread and the
// workers each take the round's next stretch from a shared counter as they
// get free, so a slower processor reads fewer of them; the calling thread
// joins them in order. Where a round has one reader for each processor of
// the calling thread's affinity mask, each reader is a thread bound to its
// own processor, and the calling thread only waits and joins. The workers
// never touch a thread's random state: the calling thread reads `state` at
// the start and writes it at the end. A worker that cannot be started leaves
// its share to the others, with the same result, and so does memory that
// cannot be had for a round: the calling thread then counts the rest alone.
// Allocates the round's stretches and readings; waits on nothing but the
// joins of the threads it starts.
[[nodiscard]] ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                                   DrawInstructions instructions = DrawInstructions::kFastest) noexcept;

}  // namespace experiment
