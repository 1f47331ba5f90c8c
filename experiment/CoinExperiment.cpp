#include "experiment/CoinExperiment.h"

#include "experiment/bulk/BulkCount.h"
#include "experiment/RandomState.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"

namespace experiment {

namespace {

// Adds what one draw did to the counters.
void AddStep(ExperimentTally& tally, const TrialStep& step) noexcept
{
    tally.Add(step.fiveHeads, step.sixHeadsNormal, step.doubleHeaded);
}

}  // namespace

ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                          const std::function<void(const ListedTrial&)>& list, int workers)
{
    // A run that lists nothing has nothing to ask or hand on: only its counts
    // and its draws matter, and they are found in bulk.
    if (ShowTrial.ListsNone()) return CountTrials(count, ThreadRandomState(), workers);

    ExperimentTally tally;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t digit = RandomBelow(kCoinCount);
        TrialStep step = StepTrial(kCoinDraw, digit);
        AddStep(tally, step);
        TrialPhase phase = kCoinDraw;
        while (!step.trialEnds) {
            phase = step.next;
            step = StepTrial(phase, RandomBelow(kFaces));
            AddStep(tally, step);
        }
        // A normal coin's heads: all six, or those before the tails thrown last.
        const int heads = step.doubleHeaded || step.sixHeadsNormal ? kThrows : phase - 1;
        if (ShowTrial()) list(ListedTrial{.Number = i + 1, .Digit = digit, .Heads = heads});
    }
    return tally;
}

void EndRun(const ExperimentTally& tally, RunReceiver& receiver)
{
    receiver.Tallied(tally);
    receiver.Ended(QuotientText(tally, receiver.DecimalSeparator()));
}

std::string QuotientText(const ExperimentTally& tally, std::string_view decimalSeparator)
{
    // 0/0 is undefined; any other quotient lies in 0..1 as SixHeads <= FiveHeads.
    if (tally.FiveHeads == 0) throw rtl::EInvalidOp();
    return rtl::QuotientToStr(tally.SixHeads, tally.FiveHeads, decimalSeparator);
}

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver,
                       int Workers)
{
    const std::int32_t count = rtl::StrToInt(CountText);
    receiver.Counted(count);
    const ExperimentTally tally =
        RunTrials(count, ShowTrial, [&](const ListedTrial& trial) { receiver.Listed(trial); }, Workers);
    EndRun(tally, receiver);
}

}  // namespace experiment
