#include "web/PageRun.h"

#include "experiment/BlockCodes.h"
#include "experiment/BlockReader.h"
#include "experiment/DrawCoding.h"
#include "experiment/RandomState.h"
#include "experiment/RunReceiver.h"
#include "experiment/ShowTrialQuery.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

#include <algorithm>

namespace web {

namespace {

constexpr char kCapacityMessage[] = "Text exceeds memo capacity";
constexpr std::size_t kLineBreak = 1;

// A round is planned only when it has at least this many blocks; fewer are
// counted with the run's last trials.
constexpr std::uint64_t kFewestRoundBlocks = 16;

// The draws that a trial takes on average: the coin draw, then for a normal
// coin each throw that the heads before it reach, up to kThrows.
constexpr double MeanTrialDraws() noexcept
{
    double throws = 0;
    double reach = 1;  // the chance that the throw is made
    for (int k = 0; k < experiment::kThrows; ++k) {
        throws += reach;
        reach *= static_cast<double>(experiment::kFaces - 1) / experiment::kFaces;
    }
    return 1 + static_cast<double>(experiment::kCoinCount - 1) / experiment::kCoinCount * throws;
}
constexpr double kMeanTrialDraws = MeanTrialDraws();

// A chart point inside a stretch is counted again from the stretch's start.
// So that this reads little, a stretch begins this many blocks before where
// a point is expected. The draws of n trials spread with a standard
// deviation of about 1.36 sqrt(n), under two blocks for any count; a point
// that comes before its stretch all the same is found in the one before it,
// with the same result and only more to read.
constexpr std::uint64_t kPointMarginBlocks = 8;

// The UTF-16 units of a UTF-8 text: one for each lead byte, two for a
// character beyond the basic plane (lead byte 0xF0 and above).
std::size_t Utf16Length(std::string_view text) noexcept
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

experiment::ExperimentTally Sum(const experiment::ExperimentTally& a, const experiment::ExperimentTally& b) noexcept
{
    return {.FiveHeads = a.FiveHeads + b.FiveHeads,
            .SixHeads = a.SixHeads + b.SixHeads,
            .SixHeadsDoubleHeaded = a.SixHeadsDoubleHeaded + b.SixHeadsDoubleHeaded,
            .SixHeadsNormal = a.SixHeadsNormal + b.SixHeadsNormal};
}

// The listed trials of one step, numbered on from the trials listed before.
class ListingReceiver : public experiment::RunReceiver {
public:
    ListingReceiver(std::int32_t before, rtl::TStrings& lines) noexcept : before_(before), lines_(lines) {}

    void Counted(std::int32_t) override {}
    void Listed(const experiment::ListedTrial& trial) override
    {
        lines_.Add(experiment::TrialLine(before_ + trial.Number, trial.Digit, trial.Heads));
    }
    void Tallied(const experiment::ExperimentTally&) override {}

private:
    std::int32_t before_;
    rtl::TStrings& lines_;
};

}  // namespace

void MemoText::Add(const std::string& line)
{
    const std::size_t added = Utf16Length(line) + kLineBreak;
    if (added > kCapacity || characters_ > kCapacity - added) throw rtl::EInvalidOperation(kCapacityMessage);
    characters_ += added;
    text_ += line;
    text_ += '\n';
}

std::string MemoText::Take()
{
    std::string taken;
    taken.swap(text_);
    return taken;
}

PageRun::PageRun(std::string_view countText, bool listed, MemoText& lines)
    : count_(rtl::StrToInt(countText)), listed_(listed), lines_(lines),
      start_(experiment::ToWord(experiment::ThreadRandomState())), chart_(count_)
{
}

StepResult PageRun::Step()
{
    if (listed_ && done_ < count_) {
        // The step's trials in pieces that end where the chart takes a point.
        const std::int32_t end = done_ + std::min(kListStepTrials, count_ - done_);
        while (done_ < end) {
            const auto trials = static_cast<std::int32_t>(std::min<std::int64_t>(end, chart_.Next()) - done_);
            ListingReceiver receiver(done_, lines_);
            const experiment::ExperimentTally piece =
                experiment::RunTrials(trials, experiment::ShowTrialQuery::Fixed(true), receiver);
            tally_ = Sum(tally_, piece);
            done_ += trials;
            if (done_ == chart_.Next()) chart_.Record(tally_);
        }
        return StepResult::kListed;
    }
    if (!listed_ && count_ > 0) {
        // The schedule of the chart's points, which the rounds are cut at,
        // stands from the first trial with five heads on.
        while (!chart_.Started() && done_ < count_) {
            draws_ += CountToNextPoint(experiment::Advance(start_, draws_), phase_, counts_);
            phase_ = experiment::kCoinDraw;
            done_ = static_cast<std::int32_t>(counts_.fields[experiment::kTrials]);
        }
        if (done_ < count_) {
            // The round's blocks end before the run's last trial, whatever
            // they hold, as each draw ends at most one trial.
            const auto blocks = static_cast<std::uint64_t>(count_ - done_ - 1) / experiment::kBlockDraws;
            if (blocks >= kFewestRoundBlocks) {
                PlanRound(blocks);
                return StepResult::kRound;
            }
        }
        FinishCount();
    }
    experiment::AppendEvaluation(count_, tally_, rtl::FormatSettings.DecimalSeparator, lines_);
    return StepResult::kDone;
}

bool PageRun::Deliver(std::size_t index, const experiment::StretchReading& reading)
{
    if (index < round_.size() && !delivered_[index]) {
        readings_[index] = reading;
        delivered_[index] = true;
    }
    for (; joined_ < round_.size() && delivered_[joined_]; ++joined_) {
        const experiment::StretchReading& reading = readings_[joined_];
        // The chart's points that end in this stretch, counted again from
        // its start.
        std::uint64_t s = round_[joined_].start;
        experiment::TrialPhase phase = phase_;
        experiment::Counts counts = counts_;
        counts_.Add(reading.counts[phase_]);
        while (chart_.Next() <= counts_.fields[experiment::kTrials]) {
            s = experiment::Advance(s, CountToNextPoint(s, phase, counts));
            phase = experiment::kCoinDraw;
        }
        phase_ = reading.ends[phase_];
        draws_ += round_[joined_].blocks * experiment::kBlockDraws;
    }
    done_ = static_cast<std::int32_t>(counts_.fields[experiment::kTrials]);
    return joined_ == round_.size();
}

void PageRun::PlanRound(std::uint64_t blocks)
{
    // Where a stretch begins: before each point that the round is expected
    // to hold, and at the round's end; between those, stretches of nearly
    // equal length, at most kStretchBlocks each.
    std::vector<std::uint64_t> ends;
    for (const std::int32_t point : chart_.Ahead()) {
        const double expected = (point - done_) * kMeanTrialDraws / experiment::kBlockDraws;
        if (expected >= static_cast<double>(blocks)) break;
        if (expected < kPointMarginBlocks + 1) continue;
        const auto cut = static_cast<std::uint64_t>(expected) - kPointMarginBlocks;
        if (ends.empty() || cut > ends.back()) ends.push_back(cut);
    }
    ends.push_back(blocks);

    round_.clear();
    std::uint64_t s = experiment::Advance(start_, draws_);
    std::uint64_t from = 0;
    for (const std::uint64_t to : ends) {
        const std::uint64_t span = to - from;
        const std::uint64_t stretches = (span + kStretchBlocks - 1) / kStretchBlocks;
        for (std::uint64_t i = 0; i < stretches; ++i) {
            const std::uint64_t length = span / stretches + (i < span % stretches ? 1 : 0);
            round_.push_back({s, length});
            s = experiment::Advance(s, length * experiment::kBlockDraws);
        }
        from = to;
    }
    readings_.assign(round_.size(), {});
    delivered_.assign(round_.size(), false);
    joined_ = 0;
}

void PageRun::FinishCount()
{
    // The last trials in pieces that end where the chart takes a point; the
    // run's last trial is its last point.
    while (done_ < count_) {
        draws_ += CountToNextPoint(experiment::Advance(start_, draws_), phase_, counts_);
        phase_ = experiment::kCoinDraw;
        done_ = static_cast<std::int32_t>(counts_.fields[experiment::kTrials]);
    }
    experiment::ThreadRandomState() = experiment::FromWord(experiment::Advance(start_, draws_));
    tally_ = experiment::TallyOf(counts_);
}

std::uint64_t PageRun::CountToNextPoint(std::uint64_t state, experiment::TrialPhase phase,
                                        experiment::Counts& counts)
{
    const std::uint64_t draws =
        experiment::CountFrom(state, phase, chart_.Next() - counts.fields[experiment::kTrials],
                              experiment::ChooseBlockReader(experiment::DrawInstructions::kFastest), counts);
    chart_.Record(experiment::TallyOf(counts));
    return draws;
}

double PageRun::Progress() const noexcept
{
    return count_ > 0 ? static_cast<double>(done_) / count_ : 1.0;
}

experiment::StretchReading ReadStretch(const Stretch& stretch) noexcept
{
    return experiment::ReadStretch(stretch.start, stretch.blocks,
                                   experiment::ChooseBlockReader(experiment::DrawInstructions::kFastest));
}

}  // namespace web
