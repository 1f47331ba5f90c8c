#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/TStrings.h"

#include <cstdint>
#include <string>
#include <string_view>

// The coin experiment: runs of trials by the rule of TrialRule.h, the lines
// that report them and their evaluation. Every draw comes from the calling
// thread's random source and advances it.

namespace experiment {

// One listed trial as values: its number (1-based), its coin digit (0 to
// kCoinCount - 1) and its heads in a row, kThrows for the double-headed coin
// and otherwise the heads before the first tails (0..kThrows).
// TrialLine(Number, Digit, Heads) is its line.
struct ListedTrial {
    std::int32_t Number = 0;
    std::int32_t Digit = 0;
    int Heads = 0;

    friend bool operator==(const ListedTrial&, const ListedTrial&) = default;
};

// What a run hands on as values (RunReceiver.h).
class RunReceiver;

// One run, as the start button does it: parses `CountText` with StrToInt,
// runs that many trials (none for a count of 0 or less), appends the line of
// each trial that `ShowTrial` answers yes for, then the five evaluation lines,
// the quotient written with FormatSettings' decimal separator.
//
// Raises EConvertError for a count text that is no integer, before any draw
// or append; EInvalidOp when no trial reached five heads, after evaluation
// line 4; and whatever `ShowTrial` or `OutputLines` raise, at once. Lines
// appended before an exception stay, and so do the draws. Catches nothing.
//
// Runs on the calling thread alone and starts no thread, timer or lock: the
// window's runs take this form.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial,
                       rtl::TStrings& OutputLines);

// The same run, for the command line, with the trials of an unlisted run
// shared out over up to `Workers` threads (CountTrials in
// experiment/bulk/BulkCount.h, which stays on the calling thread for small
// counts). Lines, exceptions and the calling
// thread's random state afterwards are those of the form above for every
// worker count; `Workers` of 1 is the form above.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial,
                       rtl::TStrings& OutputLines, int Workers);

// The trials of a run: `count` trials (none when it is 0 or less), each shown
// trial's line appended right after it. Returns the tally; raises what
// `ShowTrial` or `OutputLines` raise, with the draws up to and including the
// trial that raised kept in the thread's state.
//
// A per-trial `ShowTrial` is asked once per trial, after that trial's draws.
// A fixed answer is not asked: yes lists every trial, and no lists none, in
// which case the trials are counted in bulk (CountTrials with `workers`), to
// the same tally and state.
[[nodiscard]] ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                                        rtl::TStrings& OutputLines, int workers = 1);

// The same trials, each shown trial handed to `receiver` as values instead of
// composed into a line; the same draws, questions, tally and exceptions.
[[nodiscard]] ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                                        RunReceiver& receiver, int workers = 1);

// The five evaluation lines of a run of `count` with `tally`. Raises
// EInvalidOp after line 4 when tally.FiveHeads is 0.
void AppendEvaluation(std::int32_t count, const ExperimentTally& tally,
                      std::string_view decimalSeparator, rtl::TStrings& OutputLines);

// The quotient text of a run: SixHeads / FiveHeads of `tally`, divided once
// with a 64-bit significand rounded to nearest (ties to even) and written in
// FloatToStr's general format with 15 digits and `decimalSeparator`, by
// integer arithmetic alone (QuotientToStr). Accepts any tally; a run's tally
// gives a quotient in 0..1, as SixHeads <= FiveHeads. Raises EInvalidOp
// ("Invalid floating point operation") when tally.FiveHeads is 0. Does not
// depend on the target's long double, the floating-point settings, the
// locale, the format settings or the thread.
[[nodiscard]] std::string QuotientText(const ExperimentTally& tally, std::string_view decimalSeparator);

// The line of one trial: number `trial` (1-based), coin `digit` (0 to
// kCoinCount - 1) and, for a normal coin, `heads` heads in a row
// (0..kThrows), followed by one tails when `heads` is below kThrows.
[[nodiscard]] std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads);

}  // namespace experiment
