/*
 * Gathers a run's chart points in two phases. Until a tally has five heads, Record only counts
 * trials one by one; the first that has them fixes the whole schedule, and later calls walk along
 * it. The caller must stop exactly at Next(), since the trial number stored with a point comes
 * from here, not from the tally.
 */
#include "report/ChartPoints.h"

#include <cmath>

namespace report {

using experiment::ExperimentTally;

std::int64_t ChartPoints::Next() const noexcept
{
    // Widened to 64 bits before the 1 is added, so that even at 2147483647 the sum does not
    // overflow.
    if (!Started()) return std::int64_t{searched_} + 1;
    return next_ < schedule_.size() ? schedule_[next_] : std::int64_t{count_} + 1;
}

std::span<const std::int32_t> ChartPoints::Ahead() const noexcept
{
    // In range in every phase: next_ is 0 while the schedule is empty and at most its size after
    // the last point, where the span is empty.
    return std::span<const std::int32_t>(schedule_).subspan(next_);
}

void ChartPoints::Record(const ExperimentTally& tally)
{
    if (Started()) {
        // The index is unchecked: once the last point is taken, Next() lies above the count and
        // Record must not be called again.
        points_.push_back({schedule_[next_], tally});
        ++next_;
        return;
    }
    ++searched_;
    if (tally.FiveHeads == 0) return;
    schedule_ = Schedule(searched_, count_);
    points_.push_back({searched_, tally});
    // Entry 0 of the schedule is the trial just taken, so the next stop is entry 1.
    next_ = 1;
}

std::vector<std::int32_t> ChartPoints::Schedule(std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> trials{first};
    const double span = std::log(static_cast<double>(count) / first);
    for (int k = 1; k < kSpacings; ++k) {
        // With first 1 and count 1000, k = 1 to 11 round to 1 and are dropped by the test against
        // the last entry; k = 12 gives 1.51 and so 2. Values that round up to count are left to
        // the line after the loop, which keeps count from appearing twice.
        const double t = std::round(first * std::exp(span * k / kSpacings));
        if (t > trials.back() && t < count) trials.push_back(static_cast<std::int32_t>(t));
    }
    if (count > first) trials.push_back(count);
    return trials;
}

}  // namespace report
