#include "report/LineReport.h"

#include "experiment/TrialRule.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

namespace report {

namespace {

// The texts of the report lines.
constexpr std::string_view kTrial = "Versuch: ";
constexpr std::string_view kDigit = "\tZufallszahl: ";
// What follows the coin digit in a trial line: for the double-headed coin,
// and for a normal coin by its heads in a row (0..6).
constexpr std::string_view kDoubleHeadedTail = "\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1";
constexpr std::string_view kNormalTails[experiment::kThrows + 1] = {
    "\tMünze: normal\tResultat:  0",
    "\tMünze: normal\tResultat:  1 0",
    "\tMünze: normal\tResultat:  1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 1 0",
    "\tMünze: normal\tResultat:  1 1 1 1 1 1",
};
constexpr std::string_view kCount = "Anzahl Ziehungen: ";
constexpr std::string_view kFiveHeads = "Anzahl Ziehungen mit 5mal Kopf: ";
constexpr std::string_view kSixHeads = "Anzahl Ziehungen mit 6mal Kopf: ";
constexpr std::string_view kOfWhichDoubleHeaded = ", davon Doppelkopf: ";
constexpr std::string_view kNormal = ", Normal: ";
constexpr std::string_view kQuotient = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";

// Composes the line of a trial into `line`, reusing its storage.
void ComposeTrialLine(std::string& line, std::int32_t trial, std::int32_t digit, int heads)
{
    line.assign(kTrial);
    line += rtl::IntToStr(trial);
    line += kDigit;
    line += rtl::IntToStr(digit);
    line += digit == experiment::kDoubleHeadedDigit ? kDoubleHeadedTail : kNormalTails[heads];
}

// `label` followed by `value`.
std::string Labelled(std::string_view label, std::int32_t value)
{
    std::string line(label);
    line += rtl::IntToStr(value);
    return line;
}

}  // namespace

void LineReport::Counted(std::int32_t count)
{
    count_ = count;
}

void LineReport::Listed(const experiment::ListedTrial& trial)
{
    ComposeTrialLine(line_, trial.Number, trial.Digit, trial.Heads);
    lines_.Add(line_);
}

void LineReport::Tallied(const experiment::ExperimentTally& tally)
{
    lines_.Add("");
    lines_.Add(Labelled(kCount, count_));
    lines_.Add(Labelled(kFiveHeads, tally.FiveHeads));
    lines_.Add(Labelled(kSixHeads, tally.SixHeads) + Labelled(kOfWhichDoubleHeaded, tally.SixHeadsDoubleHeaded) +
               Labelled(kNormal, tally.SixHeadsNormal));
}

std::string_view LineReport::DecimalSeparator() const
{
    return rtl::FormatSettings.DecimalSeparator;
}

void LineReport::Ended(std::string_view quotient)
{
    std::string line(kQuotient);
    line += quotient;
    lines_.Add(line);
}

std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads)
{
    std::string line;
    ComposeTrialLine(line, trial, digit, heads);
    return line;
}

}  // namespace report
