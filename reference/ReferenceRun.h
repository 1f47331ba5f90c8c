#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/TStrings.h"

#include <cstdint>
#include <string_view>

// The straightforward coin run that the program's own must equal, written
// from the rule of a trial and not from the program: one RandomBelow per
// draw on the calling thread's state, the throws of a normal coin in a loop,
// the counters worked out from the heads of each finished trial, and every
// line composed here. Tests and benchmarks measure the program against it.

namespace experiment::reference {

// The trials of a run: `count` trials (none when it is 0 or less), each
// trial's line appended when `ShowTrial`, asked after the trial's draws,
// says yes. Returns the tally; whatever `ShowTrial` or `OutputLines` raise
// leaves at once, the draws made so far kept in the thread's state.
[[nodiscard]] ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                                        rtl::TStrings& OutputLines);

// The whole run: the count parsed with StrToInt, the trials, then the five
// evaluation lines, the quotient with FormatSettings' decimal separator.
// Raises EConvertError for a count text that is no integer, and EInvalidOp
// after the fourth evaluation line when no trial reached five heads.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, rtl::TStrings& OutputLines);

}  // namespace experiment::reference
