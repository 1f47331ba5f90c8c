#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/DrawCoding.h"
#include "experiment/RandomState.h"
#include "experiment/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <array>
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

// The parts of CountTrials that several threads can share out. Like it, each
// allocates nothing, takes no lock and works on the generator state S as a
// value, never on a thread's state.

// The tally of `counts` as a run reports it.
[[nodiscard]] ExperimentTally TallyOf(const Counts& counts) noexcept;

// Reads `trials` (1 or more) trials from S = `start`, the trial standing at
// `phase` before the first draw, and adds their counts to `counts`. Returns
// the draws they took.
[[nodiscard]] std::uint64_t CountFrom(std::uint64_t start, TrialPhase phase, std::int64_t trials, FillCodes fill,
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
[[nodiscard]] StretchReading ReadStretch(std::uint64_t start, std::uint64_t blocks, FillCodes fill) noexcept;

}  // namespace experiment
