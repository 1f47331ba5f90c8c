/*
 * Tallies trials from a copy of the generator state, then moves the state past their draws.
 */
#include "experiment/bulk/TrialCounter.h"

#include "experiment/bulk/BlockCounting.h"
#include "experiment/bulk/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <cstdint>

namespace experiment {

ExperimentTally CountTrials(std::int32_t count, RandomState& state, DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    const std::uint64_t start = ToWord(state);
    Counts counts;
    const std::uint64_t draws = CountFrom(start, kCoinDraw, count, ChooseBlockReader(instructions), counts);
    // Blocks may reach beyond the last trial, so only the draws used count here.
    state = FromWord(Advance(start, draws));
    return TallyOf(counts);
}

}  // namespace experiment
