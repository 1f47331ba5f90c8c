#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/ParallelTrialCounter.h"
#include "platform/rtl/TStrings.h"
#include "web/ChartPoints.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One run of the browser page, in steps, so that the page's workers can
// share it and the page can show its progress between them. The result is
// RunCoinExperiment's to the last line, exception and draw, whatever the
// steps and however many workers read the stretches. On the way it takes the
// points of the page's chart (ChartPoints.h), each the tally after exactly
// that many trials.

namespace web {

// The memo's lines as the page receives them: each appended line followed by
// "\n", collected until the page takes them. Raises EInvalidOperation "Text
// exceeds memo capacity" when the memo's text would grow past kCapacity
// characters (UTF-16 units, as the page counts them); that line is then not
// added.
class MemoText : public rtl::TStrings {
public:
    // Room for one listed run of a million trials, about 57 million
    // characters, within what a browser's text area holds.
    static constexpr std::size_t kCapacity = 64 * 1024 * 1024;

    // `memoCharacters`: the length of the memo's text before the run.
    explicit MemoText(std::size_t memoCharacters) noexcept : characters_(memoCharacters) {}

    void Add(const std::string& line) override;

    // The lines added since the last call, and forgets them.
    [[nodiscard]] std::string Take();

private:
    std::size_t characters_;
    std::string text_;
};

// A stretch of whole blocks of draws that one worker reads: from the state
// S = `start` on, `blocks` blocks. Plain data, copied between workers as
// bytes.
struct Stretch {
    std::uint64_t start = 0;
    std::uint64_t blocks = 0;
};

// What a step of a run leaves for the page to do.
enum class StepResult : int {
    kFailed = 0,  // the run ended with an exception: ErrorText() says which
    kDone = 1,    // the run ended with its evaluation lines
    kListed = 2,  // some listed trials were added: call Step again
    kRound = 3,   // a round of stretches is planned: read them, Deliver each
};

class PageRun {
public:
    // The trials that one listing step runs at the most, so that the page
    // sees a listed run's lines as it goes.
    static constexpr std::int32_t kListStepTrials = 4096;
    // The blocks of one stretch at the most: a few tens of milliseconds.
    static constexpr std::uint64_t kStretchBlocks = 256;

    // Starts a run of `countText` on the calling thread's random state, each
    // trial listed when `listed`, into the memo text `lines`. Raises
    // EConvertError for a count text that is no integer; nothing is then
    // drawn or added.
    PageRun(std::string_view countText, bool listed, MemoText& lines);

    // The next piece of the run: a listed run lists up to kListStepTrials
    // trials (kListed); an unlisted run plans its next round (kRound) while
    // one is worth it; the last step counts the run's last trials, puts the
    // random state after the run back and adds the evaluation lines (kDone).
    // Raises what the run raises (EInvalidOp after evaluation line 4 when no
    // trial reached five heads, EInvalidOperation when the memo is full),
    // with the lines and draws so far kept. After kRound, every stretch of
    // the round must be delivered before the next Step.
    [[nodiscard]] StepResult Step();

    // The stretches of the round that the last Step planned, in order.
    [[nodiscard]] const std::vector<Stretch>& Round() const noexcept { return round_; }

    // Joins the reading of stretch `index` of the round, and every delivered
    // reading after it, in order, as far as they reach. Returns true once
    // the whole round is joined. Readings may come in any order; a reading
    // delivered twice or out of range is ignored.
    bool Deliver(std::size_t index, const experiment::StretchReading& reading);

    // The share of the run's trials done, 0..1.
    [[nodiscard]] double Progress() const noexcept;

    // The chart's points taken so far; all of them once Step returned kDone.
    [[nodiscard]] const ChartPoints& Chart() const noexcept { return chart_; }

private:
    // Plans a round of `blocks` blocks from the joined draws on.
    void PlanRound(std::uint64_t blocks);
    // Counts the trials after the joined ones, puts the random state after
    // the run back and sets the tally.
    void FinishCount();
    // Counts from S = `state`, the trial at `phase` and `counts` so far, to
    // the end of trial chart_.Next(), takes that point and returns the draws;
    // `counts` is left there.
    std::uint64_t CountToNextPoint(std::uint64_t state, experiment::TrialPhase phase, experiment::Counts& counts);

    std::int32_t count_;
    bool listed_;
    MemoText& lines_;
    std::int32_t done_ = 0;  // trials listed or joined
    experiment::ExperimentTally tally_;
    // An unlisted run: its start state, draws joined so far and the phase the
    // trial stands at there.
    std::uint64_t start_ = 0;
    std::uint64_t draws_ = 0;
    experiment::Counts counts_;
    experiment::TrialPhase phase_ = experiment::kCoinDraw;
    std::vector<Stretch> round_;
    std::vector<experiment::StretchReading> readings_;
    std::vector<bool> delivered_;
    std::size_t joined_ = 0;  // stretches of the round joined
    ChartPoints chart_;
};

// Reads `stretch` from every phase, as any worker does for its share.
[[nodiscard]] experiment::StretchReading ReadStretch(const Stretch& stretch) noexcept;

}  // namespace web
