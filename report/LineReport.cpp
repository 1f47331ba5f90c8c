/*
 * Turns the events of a run into lines of text appended to a line list that the caller owns. Each
 * listed trial is composed in one reused string, and the same helper serves TrialLine for single
 * lines. Counted has to come before Tallied, which prints the count it stored.
 */
#include "report/LineReport.h"

#include "experiment/TrialRule.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

namespace report {

namespace {

// The texts of the report lines.
constexpr const LineTexts& kTexts = kGerman.Lines;

// Composes the line of a trial into `line`, reusing its storage.
void ComposeTrialLine(std::string& line, std::int32_t trial, std::int32_t digit, int heads)
{
    line.assign(kTexts.TrialNumber);
    line += rtl::IntToStr(trial);
    line += kTexts.TrialDigit;
    line += rtl::IntToStr(digit);
    // heads is used as an index only for a normal coin, where it must lie within NormalTails; for
    // the double-headed coin it is ignored.
    line += digit == experiment::kDoubleHeadedDigit ? kTexts.DoubleHeadedTail : kTexts.NormalTails[heads];
}

}  // namespace

void LineReport::Counted(std::int32_t count)
{
    // Tallied receives no count of its own, so it is kept here.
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
    lines_.Add(Filled(kTexts.Count, {rtl::IntToStr(count_)}));
    lines_.Add(Filled(kTexts.FiveHeads, {rtl::IntToStr(tally.FiveHeads)}));
    lines_.Add(Filled(kTexts.SixHeads, {rtl::IntToStr(tally.SixHeads), rtl::IntToStr(tally.SixHeadsDoubleHeaded),
                                        rtl::IntToStr(tally.SixHeadsNormal)}));
}

std::string_view LineReport::DecimalSeparator() const
{
    return rtl::FormatSettings.DecimalSeparator;
}

void LineReport::Ended(std::string_view quotient)
{
    lines_.Add(Filled(kTexts.Frequency, {quotient}));
}

std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads)
{
    std::string line;
    ComposeTrialLine(line, trial, digit, heads);
    return line;
}

}  // namespace report
