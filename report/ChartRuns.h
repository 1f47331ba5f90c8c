#pragma once

#include "experiment/ExperimentTally.h"
#include "report/ChartPoints.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

// The curves of the page's chart: the points of the last runs that ended
// with their evaluation, and the running total of all of them, whose trials
// are those of the runs one after the other, as the generator goes on from
// run to run.

namespace report {

// A curve: the trials it covers and its points (ChartPoints.h).
struct ChartCurve {
    std::int32_t count = 0;
    std::vector<ChartPoint> points;

    friend bool operator==(const ChartCurve&, const ChartCurve&) = default;
};

class ChartRuns {
public:
    // The runs that the chart shows at the most, beside the total.
    static constexpr std::size_t kShownRuns = 5;

    // Takes a run of `count` trials (1 or more) with its `points` and its
    // whole `tally`: the newest of Runs(), dropping the oldest beyond
    // kShownRuns, and added to Total(). A run that would bring the total past
    // the largest count (2^31 - 1 trials) leaves the total as it was.
    // Allocates.
    void Add(std::int32_t count, std::span<const ChartPoint> points, const experiment::ExperimentTally& tally);

    // The runs taken, the oldest first.
    [[nodiscard]] const std::deque<ChartCurve>& Runs() const noexcept { return runs_; }

    // The total: its count is the trials of all runs it took, and each point
    // the tally after exactly its trials of them. Its points are those of
    // the runs, each shifted by the trials and tally before it, thinned to
    // those nearest to ChartPoints::Schedule from its first point to its
    // count, so that it never has more than the points of one run.
    [[nodiscard]] const ChartCurve& Total() const noexcept { return total_; }

private:
    std::deque<ChartCurve> runs_;
    ChartCurve total_;
    experiment::ExperimentTally totalTally_;
};

}  // namespace report
