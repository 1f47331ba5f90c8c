#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/RunReceiver.h"
#include "experiment/ShowTrialQuery.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The coin experiment: runs of trials by the rule of TrialRule.h, told to a
// RunReceiver, and the quotient that ends them. Every draw comes from the
// calling thread's random source and advances it.

namespace experiment {

// One run, as the start button does it: parses `CountText` with StrToInt,
// runs that many trials (none for a count of 0 or less), and tells
// `receiver` the count, each trial that `ShowTrial` answers yes for, the
// tally and the quotient text, in the order and with the exceptions that
// RunReceiver.h states: EConvertError for a count text that is no integer,
// before any draw or call; EInvalidOp when no trial reached five heads, after
// Tallied. Whatever `ShowTrial` or `receiver` raise leaves at once. Catches
// nothing; what the receiver was told before an exception stays told, and
// the draws stay drawn.
//
// A run that lists none (ShowTrialQuery::ListsNone) shares its trials out
// over up to `Workers` threads (CountTrials of experiment/bulk/BulkCount.h,
// which stays on the calling thread for small counts); its calls, exceptions and the calling
// thread's random state afterwards are the same for every worker count. With
// `Workers` of 1 the run starts no thread, timer or lock: the window's runs
// take that form.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver,
                       int Workers = 1);

// The trials of a run: `count` trials (none when it is 0 or less), each
// listed trial handed to `list` right after it. Returns the tally; raises
// what `ShowTrial` or `list` raise, with the draws up to and including the
// trial that raised kept in the thread's state.
//
// A per-trial `ShowTrial` is asked once per trial, after that trial's draws;
// Fixed(true) lists every trial without asking. The trials of a query that
// lists none (ShowTrialQuery::ListsNone) are counted in bulk
// (CountTrials of experiment/bulk/BulkCount.h with `workers`, which serves that count alone), to
// the same tally and state.
[[nodiscard]] ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                                        const std::function<void(const ListedTrial&)>& list, int workers = 1);

// The end of a run with `tally`, told to `receiver`: Tallied, then Ended
// with QuotientText(tally, receiver.DecimalSeparator()). Raises EInvalidOp
// after Tallied when tally.FiveHeads is 0. RunCoinExperiment ends with it,
// and so does a run taken in steps (the page's).
void EndRun(const ExperimentTally& tally, RunReceiver& receiver);

// The quotient text of a run: SixHeads / FiveHeads of `tally`, divided once
// with a 64-bit significand rounded to nearest (ties to even) and written in
// FloatToStr's general format with 15 digits and `decimalSeparator`, by
// integer arithmetic alone (QuotientToStr). Accepts any tally; a run's tally
// gives a quotient in 0..1, as SixHeads <= FiveHeads. Raises EInvalidOp
// ("Invalid floating point operation") when tally.FiveHeads is 0. Does not
// depend on the target's long double, the floating-point settings, the
// locale, the format settings or the thread.
[[nodiscard]] std::string QuotientText(const ExperimentTally& tally, std::string_view decimalSeparator);

}  // namespace experiment
