#include "experiment/CoinExperiment.h"

#include "experiment/bulk/BulkCount.h"
#include "experiment/RandomState.h"
#include "experiment/RunReceiver.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

#include <string_view>

namespace experiment {

namespace {

// What follows the coin digit in a trial line: for the double-headed coin,
// and for a normal coin by its heads in a row (0..6).
constexpr std::string_view kDoubleHeadedTail = "\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1";
constexpr std::string_view kNormalTails[kThrows + 1] = {
    "\tMünze: normal\tResultat:  0",
    "\tMünze: normal\tResultat:  1 0",
    "\tMünze: normal\tResultat:  1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 1 1",
};

// Composes the line of a trial into `line`, reusing its storage.
void ComposeTrialLine(std::string& line, std::int32_t trial, std::int32_t digit, int heads)
{
    line.assign("Versuch: ");
    line += rtl::IntToStr(trial);
    line += "\tZufallszahl: ";
    line += rtl::IntToStr(digit);
    line += digit == kDoubleHeadedDigit ? kDoubleHeadedTail : kNormalTails[heads];
}

// Adds what one draw did to the counters.
void AddStep(ExperimentTally& tally, const TrialStep& step) noexcept
{
    tally.Add(step.fiveHeads, step.sixHeadsNormal, step.doubleHeaded);
}

// The trials of a run, each shown trial handed to `list` right after it;
// every form of RunTrials is this loop.
template <typename List>
ExperimentTally RunTrialsListing(std::int32_t count, const ShowTrialQuery& ShowTrial, int workers, List list)
{
    // A run that lists nothing has nothing to ask or compose: only its counts
    // and its draws matter, and they are found in bulk.
    if (ShowTrial.FixedAnswer() == false) return CountTrials(count, ThreadRandomState(), workers);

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

}  // namespace

std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads)
{
    std::string line;
    ComposeTrialLine(line, trial, digit, heads);
    return line;
}

ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial,
                          rtl::TStrings& OutputLines, int workers)
{
    std::string line;
    return RunTrialsListing(count, ShowTrial, workers, [&](const ListedTrial& trial) {
        ComposeTrialLine(line, trial.Number, trial.Digit, trial.Heads);
        OutputLines.Add(line);
    });
}

ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial, RunReceiver& receiver,
                          int workers)
{
    return RunTrialsListing(count, ShowTrial, workers,
                            [&](const ListedTrial& trial) { receiver.Listed(trial); });
}

void AppendEvaluation(std::int32_t count, const ExperimentTally& tally,
                      std::string_view decimalSeparator, rtl::TStrings& OutputLines)
{
    OutputLines.Add("");
    OutputLines.Add("Anzahl Ziehungen: " + rtl::IntToStr(count));
    OutputLines.Add("Anzahl Ziehungen mit 5mal Kopf: " + rtl::IntToStr(tally.FiveHeads));
    OutputLines.Add("Anzahl Ziehungen mit 6mal Kopf: " + rtl::IntToStr(tally.SixHeads) +
                    ", davon Doppelkopf: " + rtl::IntToStr(tally.SixHeadsDoubleHeaded) +
                    ", Normal: " + rtl::IntToStr(tally.SixHeadsNormal));
    OutputLines.Add("Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:" +
                    QuotientText(tally, decimalSeparator));
}

std::string QuotientText(const ExperimentTally& tally, std::string_view decimalSeparator)
{
    // 0/0 is undefined; any other quotient lies in 0..1 as SixHeads <= FiveHeads.
    if (tally.FiveHeads == 0) throw rtl::EInvalidOp();
    return rtl::QuotientToStr(tally.SixHeads, tally.FiveHeads, decimalSeparator);
}

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial,
                       rtl::TStrings& OutputLines)
{
    RunCoinExperiment(CountText, ShowTrial, OutputLines, 1);
}

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial,
                       rtl::TStrings& OutputLines, int Workers)
{
    const std::int32_t count = rtl::StrToInt(CountText);
    const ExperimentTally tally = RunTrials(count, ShowTrial, OutputLines, Workers);
    AppendEvaluation(count, tally, rtl::FormatSettings.DecimalSeparator, OutputLines);
}

}  // namespace experiment
