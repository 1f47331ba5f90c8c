#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/DrawCoding.h"
#include "experiment/RandomState.h"

#include <cstdint>

namespace experiment {

// The most worker threads that a count shares its blocks out to; more are
// taken as this many.
inline constexpr int kMostWorkers = 256;

// The blocks of draws that each worker of a round reads at the least: below
// that, starting a thread costs more than it saves, and the trials are
// counted on the calling thread.
inline constexpr std::uint64_t kFewestWorkerBlocks = 16;

// CountTrials with its blocks shared out over up to `workers` threads: the
// same tally, and `state` left advanced by exactly the same draws, for every
// worker count. `workers` of 1 or less, or a count below about
// 2 x kFewestWorkerBlocks blocks of trials, is CountTrials on the calling
// thread, and starts no thread.
//
// Otherwise the run goes in rounds of whole blocks that end before its last
// trial. Each worker jumps a copy of the generator to its own stretch of the
// round, codes it and reads it from every phase the trial may stand at there;
// the calling thread then joins the stretches in order, from the phase the
// one before really ends in, and counts the run's last blocks itself. Workers
// never touch a thread's random state: the calling thread reads `state` at
// the start and writes it at the end. A worker that cannot be started is
// replaced by the calling thread, with the same result. Allocates nothing
// but what starting a thread takes; waits on nothing but the joins of the
// threads it starts.
[[nodiscard]] ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                                   DrawInstructions instructions = DrawInstructions::kFastest) noexcept;

}  // namespace experiment
