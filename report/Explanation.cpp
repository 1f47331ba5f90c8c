#include "report/Explanation.h"

#include "experiment/Chance.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/NumberText.h"
#include "report/TextParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
static_assert(kFive.Den % kDoubleHeaded.Den == 0 && kFive.Den % (kNormal * kFiveNormal).Den == 0);
static_assert(kSix.Den % kDoubleHeaded.Den == 0 && kSix.Den % (kNormal * kSixNormal).Den == 0);

// The decimals that show `value` (above 0) with two significant digits, and
// at least four.
int DecimalsFor(double value)
{
    constexpr int kFewest = 4;
    constexpr int kMost = 12;
    return std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), kFewest, kMost);
}

// A digit 0..9 as a superscript.
std::string_view Superscript(int digit)
{
    constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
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
    const std::string fiveSum = ChanceText(Expanded(kNormal * kFiveNormal, kFive.Den));
    const std::string sixDouble = ChanceText(Expanded(kDoubleHeaded, kSix.Den));
    const std::string sixSum = ChanceText(Expanded(kNormal * kSixNormal, kSix.Den));
    const auto percent = static_cast<std::uint64_t>(std::lround(Value(kShare) * 100));

    std::string text;
    Append(text, {"Warum ", p, "?\n"});
    Append(text, {"Im Beutel liegen ", rtl::IntToStr(kCoinCount),
                  " Münzen: eine Doppelkopf-Münze, die bei jedem Wurf Kopf zeigt, und ",
                  rtl::IntToStr(kCoinCount - 1), " normale Münzen. Jede wird mit der Wahrscheinlichkeit ",
                  draw, " gezogen.\n"});
    Append(text, {"Eine normale Münze zeigt mit der Wahrscheinlichkeit ", heads, " Kopf, fünfmal hintereinander also mit (",
                  heads, ")", Superscript(kFifthThrow), " = ", fiveNormal, " und sechsmal mit (", heads, ")",
                  Superscript(kThrows), " = ", sixNormal,
                  ". Die Doppelkopf-Münze zeigt beides sicher, mit der Wahrscheinlichkeit 1.\n"});
    Append(text, {"Fünfmal Kopf hat eine Ziehung also mit der Wahrscheinlichkeit ", draw, " · 1 + ", normal, " · ",
                  fiveNormal, " = ", fiveDouble, " + ", fiveSum, " = ", five, ", sechsmal Kopf mit ", draw, " · 1 + ",
                  normal, " · ", sixNormal, " = ", sixDouble, " + ", sixSum, " = ", six, ".\n"});
    Append(text, {"Von den Ziehungen mit fünfmal Kopf kommen ", fiveDouble, " : ", five, " = ", ChanceText(kShare),
                  " ≈ ", rtl::UIntToStr(percent),
                  "\u00A0% von der Doppelkopf-Münze: Fünfmal Kopf macht es wahrscheinlich, dass sie gezogen wurde.\n"});
    Append(text, {"Nach fünfmal Kopf kommt deshalb nicht mit der Wahrscheinlichkeit ", heads,
                  " nochmals Kopf, sondern mit ", six, " : ", five, " = ", ChanceValueText(kSixAfterFive, decimalSeparator), ".\n"});

    const std::string fiveHeads = rtl::IntToStr(tally.FiveHeads);
    const std::string sixHeads = rtl::IntToStr(tally.SixHeads);
    const double frequency = Frequency(tally);
    const double chance = Value(kSixAfterFive);
    const double standardError = std::sqrt(chance * (1 - chance) / tally.FiveHeads);
    const int decimals = DecimalsFor(standardError);
    Append(text, {"In diesem Versuch hatten ", fiveHeads, " Ziehungen fünfmal Kopf, ", sixHeads,
                  " davon auch ein sechstes Mal: Die Häufigkeit ist ", sixHeads, "/", fiveHeads, " ≈ ",
                  rtl::FixedToStr(frequency, decimals, decimalSeparator), ". Bei ", fiveHeads,
                  " Ziehungen mit fünfmal Kopf weicht sie zufällig von ", p,
                  " ab, typisch um einen Standardfehler √(p · (1 − p) / ", fiveHeads, ") ≈ ",
                  rtl::FixedToStr(standardError, decimals, decimalSeparator), " mit p = ", p, ". "});
    if (std::int64_t{tally.SixHeads} * kSixAfterFive.Den == std::int64_t{tally.FiveHeads} * kSixAfterFive.Num) {
        Append(text, {"Sie trifft ", p, " genau.\n"});
        return text;
    }
    // The verdict goes by the hundredths of standard errors shown.
    const double deviation = frequency - chance;
    const long hundredths = std::lround(std::abs(deviation) / standardError * 100);
    Append(text, {"Sie liegt ", rtl::FixedToStr(std::abs(deviation), decimals, decimalSeparator),
                  deviation > 0 ? " über " : " unter ", p, ", das sind ",
                  rtl::FixedToStr(static_cast<double>(hundredths) / 100, 2, decimalSeparator), " Standardfehler. "});
    constexpr long kUsual = 200;
    constexpr long kRare = 300;
    if (hundredths < kUsual) {
        text += "Abweichungen von weniger als 2 Standardfehlern sind gewöhnlicher Zufall.\n";
    } else if (hundredths < kRare) {
        text += "Abweichungen von 2 Standardfehlern und mehr kommen nur in etwa 1 von 20 Versuchen vor.\n";
    } else {
        text += "Abweichungen von 3 Standardfehlern und mehr kommen nur in etwa 3 von 1000 Versuchen vor.\n";
    }
    return text;
}

}  // namespace report
