#include "experiment/bulk/StretchRounds.h"

#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"
#include "experiment/TrialRule.h"

#include <algorithm>
#include <cmath>

namespace experiment {

namespace {

// The mean and the mean square of the draws D that a trial takes: the coin
// draw, then for a normal coin the throws T, each made when the heads before
// it reach it, up to kThrows. With r_k = P(T >= k), E[T] is the sum of the
// r_k and E[T^2] that of (2k - 1) r_k; the double-headed coin takes the coin
// draw alone.
struct TrialDraws {
    double mean;
    double meanSquare;
};

constexpr TrialDraws Moments() noexcept
{
    double throws = 0;
    double throwsSquared = 0;
    double reach = 1;  // r_k, the chance that throw k is made
    for (int k = 1; k <= kThrows; ++k) {
        throws += reach;
        throwsSquared += (2 * k - 1) * reach;
        reach *= static_cast<double>(kFaces - 1) / kFaces;
    }
    const double normal = static_cast<double>(kCoinCount - 1) / kCoinCount;
    return {1 + normal * throws, 1 + normal * (2 * throws + throwsSquared)};
}
constexpr double kMeanTrialDraws = Moments().mean;
constexpr double kTrialDrawsVariance = Moments().meanSquare - kMeanTrialDraws * kMeanTrialDraws;
static_assert(kMeanTrialDraws > 2.77 && kMeanTrialDraws < 2.78);
static_assert(kTrialDrawsVariance > 1.83 && kTrialDrawsVariance < 1.84);

// A round holds the blocks that the trials left all but surely fill: their
// expected draws less this many standard deviations (sqrt(1.84 n) for n
// trials), a shortfall of about 10^-15. Should the trials end inside the round
// all the same, the join stops at the stretch they end in and the count goes
// on from its start, with the same result and only more to read.
constexpr double kSpreadMargin = 8;

// A stop inside a stretch is counted again from the stretch's start. So
// that this reads little, a stretch begins this many blocks before where a
// stop is expected. The draws of n trials spread with a standard
// deviation of about 1.36 sqrt(n), under two blocks for any count; a stop
// that comes before its stretch all the same is found in the one before it,
// with the same result and only more to read.
constexpr std::uint64_t kPointMarginBlocks = 8;

[[nodiscard]] constexpr std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) noexcept
{
    return (a + b - 1) / b;
}

}  // namespace

StretchRounds::StretchRounds(std::int32_t count, std::uint64_t start, TallyStops* stops) noexcept
    : StretchRounds(count, start, ChooseBlockReader(DrawInstructions::kFastest), stops)
{
}

StretchRounds::StretchRounds(std::int32_t count, std::uint64_t start, BlockReader read, TallyStops* stops) noexcept
    : count_(std::max(count, 0)), start_(start), read_(read), stops_(stops)
{
}

std::span<const Stretch> StretchRounds::PlanRound(int readers)
{
    // The stops, which the stretches are cut at, are counted to one by one
    // until they are known.
    while (stops_ != nullptr && !stops_->Known() && Trials() < count_) {
        draws_ += CountToNextPoint(Advance(start_, draws_), phase_, counts_);
        phase_ = kCoinDraw;
    }
    const auto left = static_cast<double>(count_ - Trials());
    const double draws = left * kMeanTrialDraws - kSpreadMargin * std::sqrt(kTrialDrawsVariance * left);
    const std::uint64_t blocks = draws > 0 ? static_cast<std::uint64_t>(draws / kBlockDraws) : 0;
    if (blocks < 2 * kFewestStretchBlocks) {
        round_.clear();
        return {};
    }

    const std::uint64_t least = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(readers, 1)) *
                                                            kStretchesPerReader,
                                                        blocks / kFewestStretchBlocks);
    const std::uint64_t pieces = std::max(least, CeilDiv(blocks, kMostStretchBlocks));
    std::vector<Stretch> round;
    std::uint64_t s = Advance(start_, draws_);
    std::uint64_t from = 0;
    for (const std::uint64_t to : Cuts(blocks)) {
        // The span between two cuts in its share of the pieces, of nearly
        // equal length, none longer than blocks / pieces rounded up.
        const std::uint64_t span = to - from;
        const std::uint64_t stretches = CeilDiv(span * pieces, blocks);
        for (std::uint64_t i = 0; i < stretches; ++i) {
            const std::uint64_t length = span / stretches + (i < span % stretches ? 1 : 0);
            round.push_back({s, length});
            s = Advance(s, length * kBlockDraws);
        }
        from = to;
    }
    readings_.resize(round.size());
    delivered_.assign(round.size(), false);
    round_ = std::move(round);
    joined_ = 0;
    return round_;
}

bool StretchRounds::Deliver(std::size_t index, const StretchReading& reading)
{
    if (index < round_.size() && !delivered_[index]) {
        readings_[index] = reading;
        delivered_[index] = true;
    }
    for (; joined_ < round_.size() && delivered_[joined_]; ++joined_) {
        const StretchReading& joined = readings_[joined_];
        const Stretch& stretch = round_[joined_];
        if (Trials() + joined.counts[phase_].fields[kTrials] >= count_) {
            // The count's last trial ends in this stretch: the rest of the
            // round is not the count's, and the next round or Finish goes
            // on from this stretch's start.
            joined_ = round_.size();
            break;
        }
        if (stops_ != nullptr) {
            // The stops that end in this stretch, counted again from its
            // start.
            const std::int64_t trialsAfter = Trials() + joined.counts[phase_].fields[kTrials];
            std::uint64_t s = stretch.start;
            TrialPhase phase = phase_;
            Counts counts = counts_;
            while (stops_->Next() <= trialsAfter) {
                s = Advance(s, CountToNextPoint(s, phase, counts));
                phase = kCoinDraw;
            }
        }
        counts_.Add(joined.counts[phase_]);
        phase_ = joined.ends[phase_];
        draws_ += stretch.blocks * kBlockDraws;
    }
    return joined_ == round_.size();
}

std::uint64_t StretchRounds::Finish()
{
    round_.clear();
    if (stops_ != nullptr) {
        // The last trials in pieces that end at the stops, and the rest.
        while (Trials() < count_) {
            draws_ += CountToNextPoint(Advance(start_, draws_), phase_, counts_);
            phase_ = kCoinDraw;
        }
    } else if (Trials() < count_) {
        draws_ += CountFrom(Advance(start_, draws_), phase_, count_ - Trials(), read_, counts_);
        phase_ = kCoinDraw;
    }
    return Advance(start_, draws_);
}

std::uint64_t StretchRounds::CountToNextPoint(std::uint64_t state, TrialPhase phase, Counts& counts)
{
    const std::uint64_t draws = CountFrom(state, phase, stops_->Next() - counts.fields[kTrials], read_, counts);
    stops_->Record(TallyOf(counts));
    return draws;
}

std::vector<std::uint64_t> StretchRounds::Cuts(std::uint64_t blocks) const
{
    std::vector<std::uint64_t> cuts;
    if (stops_ != nullptr) {
        for (const std::int32_t point : stops_->Ahead()) {
            const double expected = static_cast<double>(point - Trials()) * kMeanTrialDraws / kBlockDraws;
            if (expected >= static_cast<double>(blocks)) break;
            if (expected < kPointMarginBlocks + 1) continue;
            const auto cut = static_cast<std::uint64_t>(expected) - kPointMarginBlocks;
            if (cuts.empty() || cut > cuts.back()) cuts.push_back(cut);
        }
    }
    cuts.push_back(blocks);
    return cuts;
}

}  // namespace experiment
