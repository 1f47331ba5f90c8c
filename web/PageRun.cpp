/*
 * Carries a run forward one step per call and collects its report lines up to the memo's capacity.
 * A listed run draws its trials here; an unlisted one plans rounds whose readings come back
 * through Deliver before the next Step. Both paths fill the tally and end in the same EndRun call.
 */
#include "web/PageRun.h"

#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/MemoCapacity.h"
#include "platform/rtl/NumberText.h"

#include <algorithm>

namespace web {

namespace {

constexpr std::size_t kLineBreak = 1;

// The UTF-16 units of a UTF-8 text: one for each lead byte, two for a
// character beyond the basic plane (lead byte 0xF0 and above).
std::size_t Utf16Length(std::string_view text) noexcept
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing: the two bytes 0xC3 0xA4 count 1, a four-byte
        // character counts 2.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

void MemoText::Add(const std::string& line)
{
    last_ = line;
    const std::size_t added = Utf16Length(line) + kLineBreak;
    // Once set, refused_ stays set, so a shorter later line cannot follow a gap.
    refused_ = refused_ || !rtl::MemoHasRoom(characters_, added);
    if (refused_) return;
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

PageRun::PageRun(std::string_view countText, bool listed, MemoText& lines, int readers)
    : count_(rtl::StrToInt(countText)), listed_(listed), report_(lines), readers_(std::max(readers, 1)), chart_(count_)
{
    report_.Counted(count_);
    if (!listed_) {
        // The rounds start from a copy of the random state as a word; the thread's own state is
        // set only after the last round.
        rounds_.emplace(count_, experiment::ToWord(experiment::ThreadRandomState()), &chart_);
    }
}

StepResult PageRun::Step()
{
    // A count of 10000 is listed in steps of 4096, 4096 and 1808 trials, and a fourth Step
    // evaluates. A count of 0 or less goes straight to the evaluation.
    if (listed_ && listedTrials_ < count_) {
        // The step's trials in pieces that end where the chart takes a point.
        const std::int32_t end = listedTrials_ + std::min(kListStepTrials, count_ - listedTrials_);
        while (listedTrials_ < end) {
            const auto trials =
                static_cast<std::int32_t>(std::min<std::int64_t>(end, chart_.Next()) - listedTrials_);
            // The piece's trials numbered on from those listed before.
            const experiment::ExperimentTally piece = experiment::RunTrials(
                trials, experiment::ShowTrialQuery::Fixed(true), [&](const experiment::ListedTrial& t) {
                    report_.Listed({.Number = listedTrials_ + t.Number, .Digit = t.Digit, .Heads = t.Heads});
                });
            tally_.Add(piece.FiveHeads, piece.SixHeadsNormal, piece.SixHeadsDoubleHeaded);
            listedTrials_ += trials;
            // Comes after the tally and the trial number have moved on, so the point includes this
            // piece.
            if (listedTrials_ == chart_.Next()) chart_.Record(tally_);
        }
        return StepResult::kListed;
    }
    if (rounds_) {
        round_ = rounds_->PlanRound(readers_);
        if (!round_.empty()) return StepResult::kRound;
        experiment::ThreadRandomState() = experiment::FromWord(rounds_->Finish());
        tally_ = rounds_->Tally();
    }
    // tally_ is complete before this call, which may throw, so Tally() also holds for a run that
    // fails here.
    experiment::EndRun(tally_, report_);
    return StepResult::kDone;
}

bool PageRun::Deliver(std::size_t index, const experiment::StretchReading& reading)
{
    return rounds_ && rounds_->Deliver(index, reading);
}

double PageRun::Progress() const noexcept
{
    // Keeps the division below from a count of 0.
    if (count_ <= 0) return 1.0;
    return static_cast<double>(rounds_ ? rounds_->Trials() : listedTrials_) / count_;
}

}  // namespace web
