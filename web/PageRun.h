#pragma once

#include "experiment/bulk/BulkCount.h"
#include "report/ChartPoints.h"
#include "experiment/CoinExperiment.h"
#include "platform/rtl/TStrings.h"
#include "report/LineReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One run of the browser page, in steps, so that the page's workers can
// share it and the page can show its progress between them: a listed run in
// pieces of trials, an unlisted one in rounds of stretches (StretchRounds). The
// result is RunCoinExperiment's to the last line, exception and draw,
// whatever the steps and however many workers read the stretches. On the way
// it takes the points of the page's chart (report/ChartPoints.h), each
// the tally after exactly that many trials.

namespace web {

// The memo's lines as the page receives them: each appended line followed by
// "\n", collected until the page takes them. A line that would grow the
// memo's text past rtl::kMemoCapacity characters (UTF-16 units, as the page
// counts them) is refused, and so is every line after it: the memo keeps
// whole lines up to there, the run goes on to its end and its evaluation,
// and the page says once that the memo is full. Adding raises nothing but
// std::bad_alloc.
class MemoText : public rtl::TStrings {
public:
    // `memoCharacters`: the length of the memo's text before the run.
    explicit MemoText(std::size_t memoCharacters) noexcept : characters_(memoCharacters) {}

    void Add(const std::string& line) override;

    // The lines added since the last call, and forgets them.
    [[nodiscard]] std::string Take();

    // Whether a line was refused.
    [[nodiscard]] bool Refused() const noexcept { return refused_; }

    // The last line added or refused, without its "\n"; empty before any.
    [[nodiscard]] const std::string& Last() const noexcept { return last_; }

private:
    std::size_t characters_;
    std::string text_;
    std::string last_;
    bool refused_ = false;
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

    // Starts a run of `countText` on the calling thread's random state, each
    // trial listed when `listed`, its report lines (report::LineReport) into
    // the memo text `lines`, its rounds planned for `readers` workers (1 or
    // more). Raises EConvertError for a count text that is no integer;
    // nothing is then drawn or added.
    PageRun(std::string_view countText, bool listed, MemoText& lines, int readers = 1);

    // The next piece of the run: a listed run lists up to kListStepTrials
    // trials (kListed); an unlisted run plans its next round (kRound) while
    // one is worth it; the last step counts the run's last trials, puts the
    // random state after the run back and adds the evaluation lines (kDone).
    // Raises what the run raises (EInvalidOp after evaluation line 4 when no
    // trial reached five heads), with the lines and draws so far kept. After kRound, every stretch of
    // the round must be delivered before the next Step.
    [[nodiscard]] StepResult Step();

    // The stretches of the round that the last Step planned, in order;
    // empty unless it returned kRound.
    [[nodiscard]] std::span<const experiment::Stretch> Round() const noexcept { return round_; }

    // StretchRounds::Deliver: joins the reading of stretch `index` of the round
    // as far as the readings reach, in any order; true once the whole round
    // is joined.
    bool Deliver(std::size_t index, const experiment::StretchReading& reading);

    // The share of the run's trials done, 0..1.
    [[nodiscard]] double Progress() const noexcept;

    // The chart's points taken so far; all of them once Step returned kDone.
    [[nodiscard]] const report::ChartPoints& Chart() const noexcept { return chart_; }

    // The run's count, and the tally of its trials: all of them once the last
    // Step has counted them, before the evaluation lines.
    [[nodiscard]] std::int32_t Count() const noexcept { return count_; }
    [[nodiscard]] const experiment::ExperimentTally& Tally() const noexcept { return tally_; }

private:
    std::int32_t count_;
    bool listed_;
    report::LineReport report_;
    int readers_;
    std::int32_t listedTrials_ = 0;
    experiment::ExperimentTally tally_;
    report::ChartPoints chart_;
    std::optional<experiment::StretchRounds> rounds_;  // an unlisted run's count
    std::span<const experiment::Stretch> round_;
};

}  // namespace web
