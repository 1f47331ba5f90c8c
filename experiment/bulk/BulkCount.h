#pragma once

#include "experiment/bulk/BlockReader.h"
#include "experiment/bulk/BlockReading.h"
#include "experiment/bulk/StretchRounds.h"
#include "experiment/bulk/TallyStops.h"
#include "experiment/ExperimentTally.h"
#include "experiment/RandomState.h"

#include <cstdint>

// The engine's one door: the count of a run's unlisted trials from a
// generator state, on a number of workers. A front end that shares a count
// out to workers of its own (the page) goes through the same door: the
// rounds of stretches (StretchRounds.h), with the stops at which a count
// hands on its tally (TallyStops.h), and the reading of a stretch. Each
// counts with the fastest reader this processor has; which that is, the
// engine decides (FillChoice.h), and nothing above the engine asks.

namespace experiment {

// The most worker threads that a count shares its blocks out to; more are
// taken as this many.
inline constexpr int kMostWorkers = 256;

// The trials of an unlisted run: `count` trials (none when it is 0 or less)
// drawn from the generator state `state`, which is left advanced by exactly
// the draws of those trials. Returns the same tally as drawing trial by trial
// with RandomBelow, without composing or asking anything, for every worker
// count; only the time depends on `workers`.
//
// The count codes blocks of draws (DrawCoding.h) and reads them with the
// trial automaton (TrialAutomaton.h). `workers` of 1 or less, or a count too
// small for a round of stretches (trials that fill fewer than
// 2 x StretchRounds::kFewestStretchBlocks blocks, about 380000), is counted on
// the calling thread, starts no thread, allocates nothing and takes no lock.
// Otherwise it goes in rounds (StretchRounds.h) over up to `workers` threads
// (at most kMostWorkers): the calling thread and the workers each take the
// round's next stretch from a shared counter as they get free, so a slower
// processor reads fewer of them; the calling thread joins them in order.
// Where a round has one reader for each processor of the calling thread's
// affinity mask, each reader is a thread bound to its own processor, and the
// calling thread only waits and joins. The workers never touch a thread's
// random state: the calling thread reads `state` at the start and writes it
// at the end. A worker that cannot be started leaves its share to the others,
// with the same result, and so does memory that cannot be had for a round:
// the calling thread then counts the rest alone. Allocates the round's
// stretches and readings; waits on nothing but the joins of the threads it
// starts. Cannot fail.
[[nodiscard]] ExperimentTally CountTrials(std::int32_t count, RandomState& state, int workers) noexcept;

// CountTrials with `read` for its blocks instead of the fastest reader, for
// the tests and benchmarks that compare the readers (FillChoice.h): the same
// tally and state for every reader.
[[nodiscard]] ExperimentTally CountTrials(std::int32_t count, RandomState& state, int workers,
                                          BlockReader read) noexcept;

// Reads `stretch` from every phase with the fastest reader (ReadStretch in
// BlockReading.h), as every reader of a round does for its share.
[[nodiscard]] StretchReading ReadStretch(const Stretch& stretch) noexcept;

}  // namespace experiment
