/*
 * Builds the German explanation from the top down: six paragraphs that rest on the constant
 * chances alone, then one on the run's own tally. That last paragraph grows sentence by sentence,
 * joined by spaces, and ends early when there are no trials with five heads, too few of them, or
 * an exact hit; otherwise a verdict closes it. Each way out ends the line with "\n". The values
 * are passed in the order of the placeholders in GermanTexts.h, so a pattern and its call must
 * change together.
 */
#include "report/Explanation.h"

#include "experiment/Chance.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace report {

using experiment::Chance;
using experiment::ChanceText;
using experiment::ChanceValueText;
using experiment::ExperimentTally;
using experiment::Value;
using experiment::kCoinCount;
using experiment::kDoubleHeadedAfterFive;
using experiment::kDoubleHeadedChance;
using experiment::kFifthThrow;
using experiment::kFiveHeadsChance;
using experiment::kFiveHeadsNormalChance;
using experiment::kHeadsChance;
using experiment::kNormalChance;
using experiment::kSixAfterFive;
using experiment::kSixHeadsChance;
using experiment::kSixHeadsNormalChance;
using experiment::kThrows;

namespace {

// The chances of a trial and the sums of the explanation, written on their
// common denominators.
constexpr Chance kDoubleHeaded = kDoubleHeadedChance;
constexpr Chance kNormal = kNormalChance;
constexpr Chance kHeads = kHeadsChance;
constexpr Chance kFiveNormal = kFiveHeadsNormalChance;
constexpr Chance kSixNormal = kSixHeadsNormalChance;
constexpr Chance kFive = kFiveHeadsChance;
constexpr Chance kSix = kSixHeadsChance;
constexpr Chance kShare = kDoubleHeadedAfterFive;
// The sums are shown with both coins' parts on the denominator of the result. That works in whole
// numbers only if each part's denominator divides it; a change of the chances that breaks this
// stops the build.
static_assert(kFive.Den % kDoubleHeaded.Den == 0 && kFive.Den % (kNormal * kFiveNormal).Den == 0);
static_assert(kSix.Den % kDoubleHeaded.Den == 0 && kSix.Den % (kNormal * kSixNormal).Den == 0);

// The decimals that show `value` (above 0) with two significant digits, and
// at least four.
int DecimalsFor(double value)
{
    // The floor of the logarithm gives the place of the first digit: 0.00031 has floor -4 and gets
    // 5 decimals, while 0.057 has floor -2 and its 3 are raised to 4. The value must be above 0,
    // as the logarithm of 0 is not finite and cannot be converted to int.
    constexpr int kFewest = 4;
    constexpr int kMost = 12;
    return std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), kFewest, kMost);
}

// A digit 0..9 as a superscript.
std::string_view Superscript(int digit)
{
    constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    // The index is unchecked, so the numbers of throws passed here must stay single digits.
    return kDigits[static_cast<std::size_t>(digit)];
}

}  // namespace

std::string ExplanationText(const ExperimentTally& tally, std::string_view decimalSeparator)
{
    const std::string p = ChanceText(kSixAfterFive);
    const std::string draw = ChanceText(kDoubleHeaded);
    const std::string normal = ChanceText(kNormal);
    const std::string heads = ChanceText(kHeads);
    const std::string fiveNormal = ChanceText(kFiveNormal);
    const std::string sixNormal = ChanceText(kSixNormal);
    const std::string five = ChanceText(kFive);
    const std::string six = ChanceText(kSix);
    // The sums over both coins on their common denominator.
    const std::string fiveDouble = ChanceText(Expanded(kDoubleHeaded, kFive.Den));
    // The normal coin's part: the chance of drawing one times the chance of its five heads, over
    // the same denominator as fiveDouble, so that the two numerators add up to that of `five`.
    const std::string fiveSum = ChanceText(Expanded(kNormal * kFiveNormal, kFive.Den));
    const std::string sixDouble = ChanceText(Expanded(kDoubleHeaded, kSix.Den));
    const std::string sixSum = ChanceText(Expanded(kNormal * kSixNormal, kSix.Den));
    // Whole per cent, rounded to nearest; the pattern writes it after "≈".
    const auto percent = static_cast<std::uint64_t>(std::lround(Value(kShare) * 100));

    const ExplanationTexts& t = kGerman.Explanation;
    std::string text;
    // Fills a pattern and ends the line; sentences that others follow are appended directly with a
    // space instead.
    const auto paragraph = [&](std::string_view pattern, std::initializer_list<std::string_view> values) {
        Append(text, {Filled(pattern, values), "\n"});
    };
    paragraph(t.Heading, {p});
    paragraph(t.Coins, {rtl::IntToStr(kCoinCount), rtl::IntToStr(kCoinCount - 1), draw});
    paragraph(t.Throws, {heads, Superscript(kFifthThrow), fiveNormal, Superscript(kThrows), sixNormal});
    paragraph(t.Sums, {draw, normal, fiveNormal, fiveDouble, fiveSum, five, sixNormal, sixDouble, sixSum, six});
    paragraph(t.DoubleHeadedShare, {fiveDouble, five, ChanceText(kShare), rtl::UIntToStr(percent)});
    paragraph(t.SixthHeads, {heads, six, five, ChanceValueText(kSixAfterFive, decimalSeparator)});

    const std::string fiveHeads = rtl::IntToStr(tally.FiveHeads);
    // Must come before the frequency and the standard error, which both divide by FiveHeads.
    if (tally.FiveHeads == 0) {
        paragraph(t.RunNone, {fiveHeads, p});
        return text;
    }
    const std::string sixHeads = rtl::IntToStr(tally.SixHeads);
    const double frequency = Frequency(tally);
    const double chance = Value(kSixAfterFive);
    const double standardError = StandardError(tally.FiveHeads);
    // One number of decimals, taken from the standard error, serves the frequency, the error and
    // the deviation, so that the reader can compare them. With p = 73/82, 30 trials with five
    // heads give an error of about 0.0571 and 4 decimals, 1000000 give about 0.00031 and 5.
    const int decimals = DecimalsFor(standardError);
    Append(text, {Filled(tally.FiveHeads == 1 ? t.RunOne : t.Run,
                         {fiveHeads, sixHeads, rtl::FixedToStr(frequency, decimals, decimalSeparator)}),
                  " "});
    // With 29 the text ends here; from 30 on the run is weighed.
    if (tally.FiveHeads < kFewestForStandardError) {
        paragraph(t.TooFew, {p, rtl::IntToStr(kFewestForStandardError)});
        return text;
    }
    Append(text, {Filled(t.StandardError, {fiveHeads, p, rtl::FixedToStr(standardError, decimals, decimalSeparator)}),
                  " "});
    // Cross-multiplied in 64-bit integers, so that equality is exact and no rounding of the
    // quotient decides: 73 of 82 hits 73/82. Past this point the frequency lies either above or
    // below the chance, which the choice of the next sentence needs.
    if (std::int64_t{tally.SixHeads} * kSixAfterFive.Den == std::int64_t{tally.FiveHeads} * kSixAfterFive.Num) {
        paragraph(t.Hit, {p});
        return text;
    }
    // The verdict goes by the hundredths of standard errors shown.
    const double deviation = frequency - chance;
    // Rounded once, for both the number shown and the verdict: 1.996 standard errors become 200
    // hundredths, are shown as 2.00 and get the sentence for 2 and more, not the one for less than
    // 2.
    const long hundredths = std::lround(std::abs(deviation) / standardError * 100);
    Append(text, {Filled(deviation > 0 ? t.Above : t.Below,
                         {rtl::FixedToStr(std::abs(deviation), decimals, decimalSeparator), p,
                          rtl::FixedToStr(static_cast<double>(hundredths) / 100, 2, decimalSeparator)}),
                  " "});
    // Limits in hundredths of a standard error; the verdict sentences name the same 2 and 3, so
    // they must change together. Exactly 200 counts as FromTwo, exactly 300 as FromThree.
    constexpr long kUsual = 200;
    constexpr long kRare = 300;
    const std::string_view verdict = hundredths < kUsual ? t.BelowTwo : hundredths < kRare ? t.FromTwo : t.FromThree;
    Append(text, {verdict, "\n"});
    return text;
}

}  // namespace report
