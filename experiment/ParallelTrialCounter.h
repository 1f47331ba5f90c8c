#pragma once

#include "experiment/BlockReader.h"
#include "experiment/DrawCoding.h"
#include "experiment/ExperimentTally.h"
#include "experiment/RandomState.h"
#include "experiment/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <array>
#include <cstdint>

namespace experiment {

// The most worker threads that a count shares its blocks out to; more are
// taken as this many.
inline constexpr int kMostWorkers = 256;

// The blocks of draws that each worker of a round reads at the least: below
// that, starting a thread costs more than it saves, and the trials are
// counted on the calling thread.
inline constexpr std::uint64_t kFewestWorkerBlocks = 16;

// CountTrials (TrialCounter.h) with its blocks shared out over up to
// `workers` threads: the same tally, and `state` left advanced by exactly the
// same draws, for every worker count. `workers` of 1 or less, or a count
// below about 2 x kFewestWorkerBlocks blocks of trials, is CountTrials on the
// calling thread, and starts no thread.
//
// The workers never touch a thread's random state: the calling thread reads
// `state` at the start and writes it at the end. A worker that cannot be
// started is replaced by the calling thread, with the same result. Allocates
// nothing but what starting a thread takes; waits on nothing but the joins of
// the threads it starts.
[[nodiscard]] ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                                   DrawInstructions instructions = DrawInstructions::kFastest) noexcept;

// ---- The parts of a count that threads share out ------------------------------
//
// CountTrials and CountTrialsOnWorkers are made of these, and so may be any
// count that shares its stretches out over threads of its own. Each
// allocates nothing, takes no lock and works on the generator state S as a
// value, never on a thread's state.

// The tally of `counts` as a run reports it.
[[nodiscard]] ExperimentTally TallyOf(const Counts& counts) noexcept;

// Reads `trials` (1 or more) trials from S = `start`, the trial standing at
// `phase` before the first draw, and adds their counts to `counts`. Returns
// the draws they took.
[[nodiscard]] std::uint64_t CountFrom(std::uint64_t start, TrialPhase phase, std::int64_t trials, BlockReader read,
                                      Counts& counts) noexcept;

inline constexpr int kPhaseCount = kLastThrow + 1;

// What a stretch of whole blocks makes of the trials from each phase it may
// begin in: counts[p] and ends[p] are its counts and the phase it ends in
// when the trial stands at phase p before its first draw.
struct StretchReading {
    std::array<Counts, kPhaseCount> counts{};
    std::array<TrialPhase, kPhaseCount> ends{};
};

// Reads the `blocks` blocks of draws from S = `start` on, from every phase.
// Readings from different phases meet within a trial or two and then cost
// nothing more, so this takes hardly longer than one reading.
[[nodiscard]] StretchReading ReadStretch(std::uint64_t start, std::uint64_t blocks, BlockReader read) noexcept;

}  // namespace experiment
