#pragma once

#include "experiment/ExperimentTally.h"

#include <cstdint>
#include <span>

namespace experiment {

// The trial numbers at which a count stops and hands on its tally, told to
// the count as it goes: the next stop may depend on the tallies recorded
// before it. Whatever counts the trials (trial by trial, in bulk, in
// stretches on several workers) stops at each exactly.
class TallyStops {
public:
    TallyStops() = default;
    TallyStops(const TallyStops&) = delete;
    TallyStops& operator=(const TallyStops&) = delete;
    virtual ~TallyStops() = default;

    // The trials after which the next stop falls; above the count once no
    // stop is left.
    [[nodiscard]] virtual std::int64_t Next() const noexcept = 0;

    // Whether the stops from Next() on are all known (Ahead), so that a count
    // may plan for them; until then only Next() is.
    [[nodiscard]] virtual bool Known() const noexcept = 0;

    // The trial numbers of the stops from Next() on, ascending; empty unless
    // Known().
    [[nodiscard]] virtual std::span<const std::int32_t> Ahead() const noexcept = 0;

    // Takes `tally`, the tally after exactly Next() trials (Next() within the
    // count), and moves on to the next stop. May allocate.
    virtual void Record(const ExperimentTally& tally) = 0;
};

}  // namespace experiment
