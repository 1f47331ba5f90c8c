#pragma once

#include "experiment/RandomState.h"
#include "experiment/bulk/BulkCount.h"
#include "report/ChartRuns.h"
#include "web/ChartText.h"
#include "web/PageBoundary.h"
#include "web/PageRun.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What one instance of the page's core holds from call to call, behind the
// entry points of PageEntryPoints.h: the input that the script writes into,
// the start value of the sequence that the runs draw from, the run going on,
// and what the last run left (its count text, its error box text, its memo
// lines). Each entry point forwards to the method of the
// same name, whose contract is the entry point's; the entry points only turn
// the texts and stretches into spans of the module's memory for the script.
// No method lets an exception out: a failure of a run leaves its error box
// text behind, and a call out of order returns kOutOfOrder (or nothing) and
// changes nothing. A length of the input in bytes takes at most the whole
// input, and a negative one none of it.

namespace web {

class PageSession {
public:
    // muenz_start: the generator from the start-up seed for an empty state
    // text, else from the state text in the input that Take(kState) gave,
    // with the start value of its sequence; the decimal separator ".". False
    // for a state text that is none (the generator is then seeded as at
    // start-up).
    bool Start(std::int32_t stateBytes);

    // muenz_restart: a sequence of runs from the start value that the text in
    // the input gives (experiment::ParseStartValue): the generator from
    // SeedRandom of it, the records of the runs after it naming it. The
    // chart's runs stay; the last run can no longer be abandoned. Returns 1;
    // 0 for a text that is no start value, which changes nothing and leaves
    // the note that names the text and the range (Take(kSettingsNote));
    // kOutOfOrder while a run goes on.
    std::int32_t Restart(std::int32_t bytes);

    // muenz_read_link: the settings of the page's address (ReadLinkSettings)
    // whose texts stand in the input one after the other, `countBytes`,
    // `listedBytes` and `startBytes` long; a negative length is a key that
    // the address leaves out, and a length past the input takes what is
    // left of it. A start value taken restarts the sequence as Restart does.
    // Returns the LinkTaken bits of the settings taken and leaves the note on
    // the others (Take(kSettingsNote)); kOutOfOrder while a run goes on.
    std::int32_t ReadLink(std::int32_t countBytes, std::int32_t listedBytes, std::int32_t startBytes);

    // muenz_input: room for `bytes` bytes (a negative count: none), valid
    // until the next call.
    char* Input(std::int32_t bytes);

    // muenz_set_decimal_separator: one character (one code point, whatever
    // its UTF-16 length) in the input is the separator from now on; an empty
    // or longer text gives ".".
    void SetDecimalSeparator(std::int32_t bytes);

    // muenz_set_chart_view: the view that the chart's markup is drawn for
    // from now on (ChartView::Clamped).
    void SetChartView(double width, double fontSize, bool wholeAxis) noexcept;

    // muenz_begin_run: a run of the count text in the input, listed or not,
    // into a memo that holds `memoCharacters` UTF-16 units already, planned
    // for `readers` workers. Returns kFailed for a count text that is no
    // integer, else kListed. A run still going is dropped.
    std::int32_t BeginRun(std::int32_t bytes, bool listed, double memoCharacters, std::int32_t readers);

    // muenz_step: the run's next StepResult; kOutOfOrder without a run going
    // or with a round not wholly delivered.
    std::int32_t Step();

    // muenz_round: the stretches of the round that the last step planned;
    // nothing unless it returned kRound.
    [[nodiscard]] std::optional<std::span<const experiment::Stretch>> Round() const;

    // muenz_read_stretch: the reading of the stretch whose bytes are in the
    // input, valid until the next call; null unless the input holds a
    // stretch of at most StretchRounds::kMostStretchBlocks blocks.
    const experiment::StretchReading* ReadStretch();

    // muenz_deliver: joins the reading in the input as that of stretch
    // `index`: 1 once the round is joined or the join failed, else 0;
    // kOutOfOrder without a round, for an index outside it, or without a
    // reading in the input.
    std::int32_t Deliver(std::int32_t index);

    // muenz_abandon_run: drops the last run begun, whether it goes on (listed,
    // or with a round handed out) or is over: the generator and the chart's
    // runs are put back as they were at its BeginRun, and it leaves no
    // lines, tree, record, announcement or error box text. Returns 1;
    // kOutOfOrder without a run begun since the last one dropped.
    std::int32_t AbandonRun();

    // muenz_progress: the share of the run's trials done, 0..1; 1 without a
    // run and for a count of 0 or less, which is done at once.
    [[nodiscard]] double Progress() const noexcept;

    // muenz_take: the text of the TakeKind `kind`, valid until the next
    // call; nothing for a kind that is none; empty when there is no room for
    // it.
    std::optional<std::string_view> Take(std::int32_t kind);

private:
    // A run and the memo text it adds to.
    struct Run {
        Run(std::string_view countText, bool listed, std::size_t memoCharacters, int readers);
        MemoText lines;
        PageRun run;
        bool over = false;    // Step returned kFailed or kDone
        bool done = false;    // Step returned kDone
        bool round = false;   // Step returned kRound and its round is not yet joined
    };

    [[nodiscard]] bool Going() const noexcept;
    void StartSequence(std::uint32_t startValue) noexcept;
    [[nodiscard]] std::string_view InputText(std::int32_t bytes) const noexcept;
    [[nodiscard]] std::string StateText() const;
    [[nodiscard]] std::string StartStatusText() const;
    [[nodiscard]] std::string ChartText(TakeKind kind) const;
    [[nodiscard]] std::string TreeText(TakeKind kind) const;
    [[nodiscard]] std::string ErrorText() const;
    [[nodiscard]] std::string AnnouncementText() const;
    [[nodiscard]] std::string RecordText() const;

    std::string input_;
    std::string taken_;
    std::string error_;
    std::string note_;       // what the last Restart or ReadLink refused
    std::uint32_t startValue_ = experiment::kStartupSeed;  // the start value of the sequence
    std::string countText_;  // the count text of the last run begun
    bool begun_ = false;     // a run was begun
    std::unique_ptr<Run> current_;
    experiment::RandomState begunState_;  // the generator's state at the last BeginRun
    report::ChartRuns begunChart_;        // the chart's runs then
    experiment::StretchReading reading_;
    report::ChartRuns chart_;  // the runs that ended with their evaluation
    ChartView view_;
};

}  // namespace web
