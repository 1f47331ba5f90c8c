#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/bulk/TallyStops.h"

#include <cstdint>
#include <span>
#include <vector>

// The points of a run's chart: the tally after exactly so many trials of
// one run, from the first trial that had five heads to the run's last trial,
// at trial numbers evenly spaced on a log scale: the stops of the run's
// count (TallyStops.h), which hands on the tally each time its trials reach
// Next().

namespace report {

struct ChartPoint {
    std::int32_t trials = 0;
    experiment::ExperimentTally tally;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

class ChartPoints final : public experiment::TallyStops {
public:
    // The steps between the first and the last point, at the most: with the
    // two ends, kSpacings + 1 points.
    static constexpr int kSpacings = 200;

    // The points of a run of `count` trials; none for a count of 0 or less.
    explicit ChartPoints(std::int32_t count) noexcept : count_(count) {}

    // The trials after which the next point falls. Until a trial had five
    // heads that is the next trial, as the chart begins at the first that
    // did; from there on the next trial number of the schedule, the last
    // being the run's count. Above the count once the last point is taken.
    [[nodiscard]] std::int64_t Next() const noexcept override;

    // Whether a trial had five heads, so that the schedule stands.
    [[nodiscard]] bool Started() const noexcept { return !schedule_.empty(); }
    [[nodiscard]] bool Known() const noexcept override { return Started(); }

    // The trial numbers of the schedule from Next() on; empty before
    // Started().
    [[nodiscard]] std::span<const std::int32_t> Ahead() const noexcept override;

    // Takes `tally`, the tally after exactly Next() trials (Next() within the
    // count). A tally without five heads before Started() is no point; the
    // first with five heads starts the schedule. Allocates.
    void Record(const experiment::ExperimentTally& tally) override;

    // The points taken, in the order of their trials.
    [[nodiscard]] const std::vector<ChartPoint>& Points() const noexcept { return points_; }

    // The trial numbers from `first` to `count` (1 <= first <= count) at
    // kSpacings even steps of their logarithm, each rounded to the nearest
    // integer, those that rounding made equal to the one before dropped;
    // `first` and `count` always among them. Does not depend on the thread.
    [[nodiscard]] static std::vector<std::int32_t> Schedule(std::int32_t first, std::int32_t count);

private:
    std::int32_t count_;
    std::int32_t searched_ = 0;  // trials recorded before Started()
    std::vector<std::int32_t> schedule_;
    std::size_t next_ = 0;  // the index of Next() in schedule_
    std::vector<ChartPoint> points_;
};

}  // namespace report
