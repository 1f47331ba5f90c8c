/*
 * Keeps the curves of the newest runs and builds one long curve as if the runs were a single one.
 * Add shifts a new run's points by the trials and the tally of the total so far, joins them to the
 * total's points and thins the result to a fresh log schedule. total_.count and totalTally_ are
 * together the offset of the next run, so they must change together.
 */
#include "report/ChartRuns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

using experiment::ExperimentTally;

namespace {

void AddTally(ExperimentTally& sum, const ExperimentTally& tally) noexcept
{
    // The order of the arguments matters: the normal coin's six heads come before the
    // double-headed coin's.
    sum.Add(tally.FiveHeads, tally.SixHeadsNormal, tally.SixHeadsDoubleHeaded);
}

// The point of `points` (sorted by trials, not empty) nearest to `trials`
// on the log scale.
const ChartPoint& Nearest(const std::vector<ChartPoint>& points, std::int32_t trials)
{
    // The first point at or after `trials`; the nearest is this one or its predecessor, and the
    // two tests below cover the ends, where one of them does not exist.
    const auto after = std::lower_bound(points.begin(), points.end(), trials,
                                        [](const ChartPoint& p, std::int32_t t) { return p.trials < t; });
    if (after == points.begin()) return *after;
    if (after == points.end()) return points.back();
    const auto before = after - 1;
    const double log = std::log(static_cast<double>(trials));
    // Distances are ratios: for 40 trials between points at 10 and 100, the factors are 4 and 2.5,
    // so 100 wins although 10 is closer in plain numbers. A tie goes to the earlier point.
    return log - std::log(static_cast<double>(before->trials)) <= std::log(static_cast<double>(after->trials)) - log
               ? *before
               : *after;
}

}  // namespace

void ChartRuns::Add(std::int32_t count, std::span<const ChartPoint> points, const ExperimentTally& tally)
{
    runs_.push_back({count, {points.begin(), points.end()}});
    if (runs_.size() > kShownRuns) runs_.pop_front();
    // Subtracting on the right keeps the test itself from overflowing. It stands after the push,
    // so a run too large for the total is still among the runs shown.
    if (count > std::numeric_limits<std::int32_t>::max() - total_.count) return;

    std::vector<ChartPoint> joined = std::move(total_.points);
    for (const ChartPoint& p : points) {
        // After a total of 1000 trials, a run's point at 50 becomes one at 1050, and its tally
        // starts from that of those 1000. This needs the total as it was before this run, so the
        // count and tally are raised only after the loop.
        ChartPoint shifted{total_.count + p.trials, totalTally_};
        AddTally(shifted.tally, p.tally);
        joined.push_back(shifted);
    }
    total_.count += count;
    AddTally(totalTally_, tally);
    total_.points.clear();
    // Without points there is no first or last trial to build a schedule from; the run's trials
    // and tally are in the total all the same and shift the runs that follow.
    if (joined.empty()) return;
    for (const std::int32_t trials : ChartPoints::Schedule(joined.front().trials, joined.back().trials)) {
        const ChartPoint& p = Nearest(joined, trials);
        // Neighbouring schedule numbers can share their nearest point, which is taken once. Since
        // both run upwards, comparing with the last point taken is enough.
        if (total_.points.empty() || total_.points.back().trials != p.trials) total_.points.push_back(p);
    }
}

}  // namespace report
