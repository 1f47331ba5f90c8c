#pragma once

#include <cstdint>

namespace experiment {

// The counters of one run, all 0 at its start. After every trial
// SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal <= FiveHeads <= trials.
struct ExperimentTally {
    std::int32_t FiveHeads = 0;             // first five throws heads
    std::int32_t SixHeads = 0;              // all six throws heads
    std::int32_t SixHeadsDoubleHeaded = 0;  // ... with the double-headed coin
    std::int32_t SixHeadsNormal = 0;        // ... with a normal coin

    // Adds what draws did to the trials: `fiveHeads` of them brought a trial
    // to five heads, `sixHeadsNormal` were a normal coin's sixth heads and
    // `doubleHeaded` drew the double-headed coin, which counts as six heads at
    // once. The one mapping from draws to the counters: the run trial by
    // trial adds each draw's TrialStep through it, the bulk count its packed
    // sums, a run in pieces the tally of each piece. The sums must stay below
    // 2^31.
    constexpr void Add(std::int32_t fiveHeads, std::int32_t sixHeadsNormal, std::int32_t doubleHeaded) noexcept
    {
        FiveHeads += fiveHeads;
        SixHeads += sixHeadsNormal + doubleHeaded;
        SixHeadsDoubleHeaded += doubleHeaded;
        SixHeadsNormal += sixHeadsNormal;
    }

    friend bool operator==(const ExperimentTally&, const ExperimentTally&) = default;
};

}  // namespace experiment
