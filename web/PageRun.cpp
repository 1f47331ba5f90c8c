#include "web/PageRun.h"

#include "experiment/BlockCodes.h"
#include "experiment/DrawCoding.h"
#include "experiment/RandomState.h"
#include "experiment/RunReceiver.h"
#include "experiment/ShowTrialQuery.h"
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
      start_(experiment::ToWord(experiment::ThreadRandomState()))
{
}

StepResult PageRun::Step()
{
    if (listed_ && done_ < count_) {
        const std::int32_t trials = std::min(kListStepTrials, count_ - done_);
        ListingReceiver receiver(done_, lines_);
        const experiment::ExperimentTally step =
            experiment::RunTrials(trials, experiment::ShowTrialQuery::Fixed(true), receiver);
        tally_ = Sum(tally_, step);
        done_ += trials;
        return StepResult::kListed;
    }
    if (!listed_ && count_ > 0) {
        // The round's blocks end before the run's last trial, whatever they
        // hold, as each draw ends at most one trial.
        const auto blocks = static_cast<std::uint64_t>(count_ - done_ - 1) / experiment::kBlockDraws;
        if (blocks >= kFewestRoundBlocks) {
            const std::uint64_t stretches = (blocks + kStretchBlocks - 1) / kStretchBlocks;
            round_.clear();
            std::uint64_t s = experiment::Advance(start_, draws_);
            for (std::uint64_t i = 0; i < stretches; ++i) {
                const std::uint64_t length = blocks / stretches + (i < blocks % stretches ? 1 : 0);
                round_.push_back({s, length});
                s = experiment::Advance(s, length * experiment::kBlockDraws);
            }
            readings_.assign(round_.size(), {});
            delivered_.assign(round_.size(), false);
            joined_ = 0;
            return StepResult::kRound;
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
        counts_.Add(readings_[joined_].counts[phase_]);
        phase_ = readings_[joined_].ends[phase_];
        draws_ += round_[joined_].blocks * experiment::kBlockDraws;
    }
    done_ = static_cast<std::int32_t>(counts_.fields[experiment::kTrials]);
    return joined_ == round_.size();
}

void PageRun::FinishCount()
{
    const experiment::CodeFiller fill = experiment::ChooseFillCodes(experiment::DrawInstructions::kFastest);
    draws_ += experiment::CountFrom(experiment::Advance(start_, draws_), phase_, count_ - done_, fill, counts_);
    experiment::ThreadRandomState() = experiment::FromWord(experiment::Advance(start_, draws_));
    tally_ = experiment::TallyOf(counts_);
    done_ = count_;
}

double PageRun::Progress() const noexcept
{
    return count_ > 0 ? static_cast<double>(done_) / count_ : 1.0;
}

experiment::StretchReading ReadStretch(const Stretch& stretch) noexcept
{
    return experiment::ReadStretch(stretch.start, stretch.blocks,
                                   experiment::ChooseFillCodes(experiment::DrawInstructions::kFastest));
}

}  // namespace web
