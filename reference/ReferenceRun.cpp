/*
 * Simulates drawing a coin and throwing it, tallies the runs of five and six heads, and writes the
 * report. RunCoinExperiment parses the count, passes it to RunTrials and appends the evaluation
 * from the returned tally. Each trial is drawn and counted before ShowTrial decides whether LineOf
 * formats it, so hidden trials count too. The order and number of RandomBelow calls shape every
 * result, so changing them changes the run.
 */
#include "reference/ReferenceRun.h"

#include "experiment/RandomState.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

#include <string>

namespace experiment::reference {

namespace {

// Ten coins in the bag; coin 0 has heads on both faces. A throw shows 1 for
// heads and 0 for tails, and a normal coin is thrown at most six times.
constexpr std::int32_t kCoins = 10;
constexpr std::int32_t kTwoHeadedCoin = 0;
constexpr std::int32_t kSides = 2;
constexpr std::int32_t kTails = 0;
constexpr int kMostThrows = 6;

// What one trial came to.
struct Trial {
    std::int32_t coin = 0;
    int headsInARow = 0;      // six for the two-headed coin
    bool endedInTails = false;
};

Trial DrawTrial()
{
    Trial trial;
    trial.coin = RandomBelow(kCoins);
    // The two-headed coin takes no further draws after the one that chose it.
    if (trial.coin == kTwoHeadedCoin) {
        trial.headsInARow = kMostThrows;
        return trial;
    }
    // A normal coin takes one to six draws: heads, heads, tails leaves headsInARow at 2 and
    // endedInTails true.
    while (trial.headsInARow < kMostThrows) {
        if (RandomBelow(kSides) == kTails) {
            trial.endedInTails = true;
            break;
        }
        ++trial.headsInARow;
    }
    return trial;
}

std::string LineOf(std::int32_t number, const Trial& trial)
{
    std::string line = "Versuch: ";
    line += rtl::IntToStr(number);
    line += "\tZufallszahl: ";
    line += rtl::IntToStr(trial.coin);
    if (trial.coin == kTwoHeadedCoin) {
        line += "\tMünze: Doppelkopf";
        line += "\tResultat:  1 1 1 1 1 1";
        return line;
    }
    line += "\tMünze: normal";
    line += "\tResultat: ";
    for (int i = 0; i < trial.headsInARow; ++i) line += " 1";
    if (trial.endedInTails) line += " 0";
    return line;
}

}  // namespace

ExperimentTally RunTrials(std::int32_t count, const ShowTrialQuery& ShowTrial, rtl::TStrings& OutputLines)
{
    ExperimentTally tally;
    for (std::int32_t done = 0; done < count; ++done) {
        const Trial trial = DrawTrial();
        // Six heads include five, so such a trial raises both counters and the share never exceeds
        // 1.
        if (trial.headsInARow >= kMostThrows - 1) ++tally.FiveHeads;
        if (trial.headsInARow == kMostThrows) {
            ++tally.SixHeads;
            if (trial.coin == kTwoHeadedCoin) ++tally.SixHeadsDoubleHeaded;
            else ++tally.SixHeadsNormal;
        }
        if (ShowTrial()) OutputLines.Add(LineOf(done + 1, trial));
    }
    return tally;
}

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, rtl::TStrings& OutputLines)
{
    // Parsing comes first, so a bad count raises before any draw or output line.
    const std::int32_t count = rtl::StrToInt(CountText);
    const ExperimentTally tally = reference::RunTrials(count, ShowTrial, OutputLines);
    OutputLines.Add("");
    OutputLines.Add("Anzahl Ziehungen: " + rtl::IntToStr(count));
    OutputLines.Add("Anzahl Ziehungen mit 5mal Kopf: " + rtl::IntToStr(tally.FiveHeads));
    OutputLines.Add("Anzahl Ziehungen mit 6mal Kopf: " + rtl::IntToStr(tally.SixHeads) + ", davon Doppelkopf: " +
                    rtl::IntToStr(tally.SixHeadsDoubleHeaded) + ", Normal: " + rtl::IntToStr(tally.SixHeadsNormal));
    // A count of 0 or less also ends here, with the lines above already appended.
    if (tally.FiveHeads == 0) throw rtl::EInvalidOp();
    // Converting before dividing keeps the fraction: 3 over 4 gives 0.75, not 0.
    const long double share = static_cast<long double>(tally.SixHeads) / tally.FiveHeads;
    OutputLines.Add("Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:" +
                    rtl::FloatToStr(share, rtl::FormatSettings.DecimalSeparator));
}

}  // namespace experiment::reference
