#pragma once

#include "experiment/TrialRule.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

// The chances of a trial as exact fractions, worked out at compile time from
// the rule of a trial (TrialRule.h): the coin, the five heads, the sixth
// throw, and what five heads make of the coin and of the sixth throw. The
// chart's line, its explanation and the probability tree all take them from
// here.

namespace experiment {

// A chance as a reduced fraction Num / Den with Den > 0. The arithmetic
// below keeps it reduced; its operands must keep their products within 64
// bits, which the chances of a trial do by far.
struct Chance {
    std::int64_t Num = 0;
    std::int64_t Den = 1;

    // num / den (den > 0) in lowest terms.
    [[nodiscard]] static constexpr Chance Reduced(std::int64_t num, std::int64_t den) noexcept
    {
        const std::int64_t g = std::gcd(num, den);
        return {num / g, den / g};
    }

    friend constexpr bool operator==(Chance, Chance) = default;
};

[[nodiscard]] constexpr Chance operator+(Chance a, Chance b) noexcept
{
    return Chance::Reduced(a.Num * b.Den + b.Num * a.Den, a.Den * b.Den);
}

[[nodiscard]] constexpr Chance operator-(Chance a, Chance b) noexcept
{
    return Chance::Reduced(a.Num * b.Den - b.Num * a.Den, a.Den * b.Den);
}

[[nodiscard]] constexpr Chance operator*(Chance a, Chance b) noexcept
{
    return Chance::Reduced(a.Num * b.Num, a.Den * b.Den);
}

// a / b for b.Num > 0.
[[nodiscard]] constexpr Chance operator/(Chance a, Chance b) noexcept
{
    return Chance::Reduced(a.Num * b.Den, a.Den * b.Num);
}

// a to the power n (n >= 0).
[[nodiscard]] constexpr Chance Power(Chance a, int n) noexcept
{
    Chance p{1, 1};
    for (int i = 0; i < n; ++i) p = p * a;
    return p;
}

// `c` written on the denominator `den`, a multiple of c.Den, and so not
// reduced: 1/10 on 320 is 32/320.
[[nodiscard]] constexpr Chance Expanded(Chance c, std::int64_t den) noexcept
{
    return {c.Num * (den / c.Den), den};
}

// The value of `c` as the nearest double.
[[nodiscard]] constexpr double Value(Chance c) noexcept
{
    return static_cast<double>(c.Num) / static_cast<double>(c.Den);
}

inline constexpr Chance kCertain{1, 1};
// The coin drawn: one of kCoinCount is double-headed (1/10), the others are
// normal (9/10).
inline constexpr Chance kDoubleHeadedChance{1, kCoinCount};
inline constexpr Chance kNormalChance = kCertain - kDoubleHeadedChance;
// A normal coin's throw shows heads on all of its kFaces faces but tails
// (1/2); five heads in a row (1/32), six (1/64).
inline constexpr Chance kHeadsChance = Chance::Reduced(kFaces - 1, kFaces);
inline constexpr Chance kFiveHeadsNormalChance = Power(kHeadsChance, kFifthThrow);
inline constexpr Chance kSixHeadsNormalChance = Power(kHeadsChance, kThrows);
// A trial's chance of five heads (41/320) and of six (73/640), by the law of
// total probability over the two coins; the double-headed coin shows heads
// at every throw.
inline constexpr Chance kFiveHeadsChance = kDoubleHeadedChance * kCertain + kNormalChance * kFiveHeadsNormalChance;
inline constexpr Chance kSixHeadsChance = kDoubleHeadedChance * kCertain + kNormalChance * kSixHeadsNormalChance;
// By Bayes' rule: the double-headed coin's share of the trials with five
// heads (32/41), and the chance of a sixth heads after five (73/82), the
// value that a run's SixHeads / FiveHeads approaches.
inline constexpr Chance kDoubleHeadedAfterFive = kDoubleHeadedChance / kFiveHeadsChance;
inline constexpr Chance kSixAfterFive = kSixHeadsChance / kFiveHeadsChance;

static_assert(kDoubleHeadedChance == Chance{1, 10} && kNormalChance == Chance{9, 10});
static_assert(kFiveHeadsNormalChance == Chance{1, 32} && kSixHeadsNormalChance == Chance{1, 64});
static_assert(kDoubleHeadedAfterFive == Chance{32, 41} && kSixAfterFive == Chance{73, 82});

// "73/82": Num and Den in plain decimal; a whole number alone ("1"). Num
// must be 0 or more.
[[nodiscard]] std::string ChanceText(Chance c);

// num / den (num >= 0, den > 0, num * 10^decimals below 2^62) rounded
// to `decimals` decimals (0..9), halves up, every decimal written after
// `separator`: (1000, 3, 2, ",") is "333,33", (9, 8, 1, ",") "1,1", (5, 1, 0,
// ",") "5". Exact, by integers alone, where rtl::FixedToStr rounds a
// double: for counts that the chances expect and frequencies of counts.
// Does not depend on the locale, the format settings or the thread.
[[nodiscard]] std::string DecimalText(std::int64_t num, std::int64_t den, int decimals, std::string_view separator);

// "73/82 ≈ 0,8902": `c` as ChanceText, then its value to four decimals.
[[nodiscard]] std::string ChanceValueText(Chance c, std::string_view separator);

}  // namespace experiment
