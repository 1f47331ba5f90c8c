// The chances of a trial as exact fractions: their arithmetic, their texts,
// and every constant against the chances worked out by walking the rule of
// a trial through every draw it can make.

#include "experiment/Chance.h"

#include "experiment/TrialRule.h"

#include <gtest/gtest.h>

#include <string>

namespace experiment {
namespace {

// Writes the denominator in every case, unlike ChanceText, which gives "1" for 1/1 and "0" for
// 0/1. A failure message so shows both parts of the fraction.
std::string Shown(Chance c)
{
    return std::to_string(c.Num) + "/" + std::to_string(c.Den);
}

TEST(ChanceTest, ArithmeticKeepsFractionsReduced)
{
    struct Case {
        Chance got;
        Chance expected;
    };
    // The sum 1/10 + 9/320 is 32/320 + 9/320 = 41/320, and the quotient of 73/640 by 41/320 is
    // 73/82. A zero reduces to 0/1. Expanded goes the other way and brings 1/10 to the denominator
    // 320 as 32/320.
    const Case cases[] = {
        {Chance::Reduced(6, 8), {3, 4}},
        {Chance::Reduced(0, 7), {0, 1}},
        {Chance{1, 10} + Chance{9, 320}, {41, 320}},
        {Chance{1, 2} + Chance{1, 2}, {1, 1}},
        {Chance{1, 1} - Chance{1, 32}, {31, 32}},
        {Chance{9, 10} * Chance{1, 32}, {9, 320}},
        {Chance{73, 640} / Chance{41, 320}, {73, 82}},
        {Power(Chance{1, 2}, 0), {1, 1}},
        {Power(Chance{1, 2}, 6), {1, 64}},
        {Expanded(Chance{1, 10}, 320), {32, 320}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << Shown(c.got) << " against " << Shown(c.expected);
}

// The chances by the rule itself: every path of draws through StepTrial,
// each draw of DrawRange(phase) values equally likely, summed exactly.
struct Walked {
    Chance five;
    Chance six;
    Chance doubleHeadedFive;
};

// `reach` is the chance of arriving at `phase`. Each value drawn there takes an equal part of it,
// and the recursion carries that part on until the trial ends, adding it to the sums in `w` on the
// way.
void Walk(TrialPhase phase, Chance reach, Walked& w)
{
    const Chance each{1, DrawRange(phase)};
    for (std::int32_t drawn = 0; drawn < DrawRange(phase); ++drawn) {
        const TrialStep step = StepTrial(phase, drawn);
        const Chance here = reach * each;
        if (step.fiveHeads) w.five = w.five + here;
        if (step.doubleHeaded) w.doubleHeadedFive = w.doubleHeadedFive + here;
        // A double-headed coin is sure to show a sixth heads, so its part counts here as well:
        // 1/10 + 9/10 * 1/64 = 73/640.
        if (step.sixHeadsNormal || step.doubleHeaded) w.six = w.six + here;
        if (!step.trialEnds) Walk(step.next, here, w);
    }
}

TEST(ChanceTest, ConstantsAreTheChancesOfTheRule)
{
    Walked w;
    Walk(kCoinDraw, kCertain, w);
    struct Case {
        const char* name;
        Chance constant;
        Chance expected;
    };
    // The constants after five heads are checked twice, against quotients of the walked sums and
    // against plain numbers, so an error shared by the walk and the constants would still show.
    const Case cases[] = {
        {"double-headed", kDoubleHeadedChance, {1, 10}},
        {"normal", kNormalChance, {9, 10}},
        {"heads", kHeadsChance, {1, 2}},
        {"five heads, normal coin", kFiveHeadsNormalChance, {1, 32}},
        {"six heads, normal coin", kSixHeadsNormalChance, {1, 64}},
        {"five heads", kFiveHeadsChance, w.five},
        {"six heads", kSixHeadsChance, w.six},
        {"double-headed after five heads", kDoubleHeadedAfterFive, w.doubleHeadedFive / w.five},
        {"six after five heads", kSixAfterFive, w.six / w.five},
        {"five heads, as a number", kFiveHeadsChance, {41, 320}},
        {"six after five, as a number", kSixAfterFive, {73, 82}},
        {"double-headed after five, as a number", kDoubleHeadedAfterFive, {32, 41}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.expected) << c.name << ": " << Shown(c.constant);
}

TEST(ChanceTest, Texts)
{
    struct Case {
        std::string got;
        std::string expected;
    };
    // Worked roundings: 5/2 to no decimals gives 3, 1/20 = 0.05 to one decimal gives 0.1, and
    // 199/200 = 0.995 to two decimals carries into the whole part as 1,00. The LL keeps the
    // product 2147483647 * 73 = 156766306231 from overflowing 32 bits; divided by 640 it is about
    // 244947353.486, hence 244947353,5.
    const Case cases[] = {
        {ChanceText(kSixAfterFive), "73/82"},
        {ChanceText({0, 1}), "0"},
        {ChanceText({1, 1}), "1"},
        {ChanceText({31, 32}), "31/32"},
        {ChanceValueText(kSixAfterFive, ","), "73/82 ≈ 0,8902"},
        {ChanceValueText(kDoubleHeadedAfterFive, "."), "32/41 ≈ 0.7805"},
        // Rounded halves up, every decimal written, the separator as given.
        {DecimalText(1000, 3, 2, ","), "333,33"},
        {DecimalText(2000, 3, 2, ","), "666,67"},
        {DecimalText(9, 8, 1, ","), "1,1"},
        {DecimalText(5, 1, 0, ","), "5"},
        {DecimalText(5, 2, 0, ","), "3"},
        {DecimalText(1, 4, 1, "."), "0.3"},
        {DecimalText(1, 20, 1, "."), "0.1"},
        {DecimalText(0, 7, 3, ","), "0,000"},
        {DecimalText(1, 1000, 2, ","), "0,00"},
        {DecimalText(199, 200, 2, ","), "1,00"},
        {DecimalText(2147483647LL * 73, 640, 1, ","), "244947353,5"},
        {DecimalText(2147483647LL, 1, 9, "·"), "2147483647·000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace experiment
