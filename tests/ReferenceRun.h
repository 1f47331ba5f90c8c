#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStrings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The straightforward run that the program's fast one must equal: one draw at
// a time on a local copy of the thread's state, a branch per throw, a trial
// line composed only when it is shown. Tests and benchmarks measure against it.

namespace experiment::reference {

// The line of a trial, piece by piece: number, digit, coin, one " 1" per
// heads and a final " 0" for the tails that ended a normal coin's throws.
inline std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads)
{
    constexpr int kThrows = 6;
    std::string line = "Versuch: " + rtl::IntToStr(trial) + "\tZufallszahl: " + rtl::IntToStr(digit);
    if (digit == 0) return line + "\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1";
    line += "\tMünze: normal\tResultat: ";
    for (int i = 0; i < heads; ++i) line += " 1";
    if (heads < kThrows) line += " 0";
    return line;
}

// RunTrials, trial by trial. The thread's state is brought up to date before
// each question and each append, and on the way out, also by an exception.
inline ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial, rtl::TStrings& OutputLines)
{
    constexpr std::int32_t kCoinCount = 10;
    constexpr std::int32_t kDoubleHeadedDigit = 0;
    constexpr std::int32_t kFaces = 2;
    constexpr std::int32_t kTails = 0;
    constexpr int kThrows = 6;
    constexpr int kFifthThrow = 5;

    RandomState& thread = ThreadRandomState();
    struct Local {
        RandomState& thread;
        std::uint64_t s;
        ~Local() { thread = FromWord(s); }
        std::int32_t Below(std::int32_t n)
        {
            s = Step64(s);
            return static_cast<std::int32_t>(Draw31(s)) % n;
        }
    } local{thread, ToWord(thread)};

    const std::optional<bool> fixed = ShowTrial.FixedAnswer();
    ExperimentTally tally;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t digit = local.Below(kCoinCount);
        int heads = kThrows;
        if (digit == kDoubleHeadedDigit) {
            ++tally.FiveHeads;
            ++tally.SixHeads;
            ++tally.SixHeadsDoubleHeaded;
        } else {
            for (int t = 1; t <= kThrows; ++t) {
                if (local.Below(kFaces) == kTails) {
                    heads = t - 1;
                    break;
                }
                if (t == kFifthThrow) ++tally.FiveHeads;
                if (t == kThrows) {
                    ++tally.SixHeads;
                    ++tally.SixHeadsNormal;
                }
            }
        }
        if (fixed == false) continue;  // nothing to ask, nothing to compose
        thread = FromWord(local.s);    // the question sees this trial's draws
        const bool show = fixed.has_value() || ShowTrial();  // a fixed answer here is yes
        if (show) OutputLines.Add(reference::TrialLine(i + 1, digit, heads));
    }
    return tally;
}

// RunCoinExperiment on the straightforward RunTrials.
inline void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, rtl::TStrings& OutputLines)
{
    const std::int32_t count = rtl::StrToInt(CountText);
    const ExperimentTally tally = reference::RunTrials(count, ShowTrial, OutputLines);
    AppendEvaluation(count, tally, rtl::FormatSettings.DecimalSeparator, OutputLines);
}

}  // namespace experiment::reference
