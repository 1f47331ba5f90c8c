#include "platform/rtl/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace rtl {
namespace {

TEST(QuotientToStrTest, KnownTexts)
{
    struct Case {
        std::int32_t dividend;
        std::int32_t divisor;
        std::string separator;
        std::string expected;
    };
    const Case cases[] = {
        {1184, 1323, ",", "0,894935752078609"},
        {1184, 1323, ".", "0.894935752078609"},
        {1159, 1297, ",", "0,893600616808019"},  // 0.8936006168080185..: the 16th digit rounds up
        {122, 136, ",", "0,897058823529412"},
        {58589, 65536, ",", "0,893997192382813"},  // exactly 0.8939971923828125: a tie rounds up
        // 0.499499.. rounded to a 64-bit significand lies just above
        // 0.4994994994994994995, so its 18 digits end in 500.
        {499, 999, ",", "0,4994994994995"},
        {1, 1, ",", "1"},
        {0, 1323, ",", "0"},
        {0, -5, ",", "0"},
        {1, 3, ",", "0,333333333333333"},
        {2, 3, ",", "0,666666666666667"},
        {1, 15, ",", "0,0666666666666667"},
        {1, 1500, ",", "0,000666666666666667"},
        {1, 10000, ",", "0,0001"},
        {1, 20000, ",", "5E-5"},
        {1, std::numeric_limits<std::int32_t>::max(), ".", "4.6566128752458E-10"},
        {-1, std::numeric_limits<std::int32_t>::min(), ".", "4.65661287307739E-10"},
        {std::numeric_limits<std::int32_t>::max(), 1, ".", "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), -1, ".", "2147483648"},
        {std::numeric_limits<std::int32_t>::min(), 1, ".", "-2147483648"},
        {25, 2, "٫", "12٫5"},
        {-1184, 1323, ",", "-0,894935752078609"},
        {1184, -1323, ",", "-0,894935752078609"},
        {-1184, -1323, ",", "0,894935752078609"},
        {0, 0, ",", "NAN"},
        {5, 0, ",", "INF"},
        {-5, 0, ",", "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotientToStr(c.dividend, c.divisor, c.separator), c.expected)
            << c.dividend << " / " << c.divisor << " with '" << c.separator << "'";
    }
}

#if LDBL_MANT_DIG == 64
// Where long double is the x87 extended format, its division and FloatToStr
// give the text to match.

// The long variants compare far more pairs; the option MUENZ_LONG_TESTS
// turns them on.
#ifdef MUENZ_LONG_TESTS
constexpr std::int32_t kLargestDenominator = 20000;
constexpr int kRandomPairs = 50'000'000;
constexpr int kNearTieTargets = 10'000'000;
#else
constexpr std::int32_t kLargestDenominator = 3000;
constexpr int kRandomPairs = 500'000;
constexpr int kNearTieTargets = 100'000;
#endif
constexpr std::int32_t kLargestCount = std::numeric_limits<std::int32_t>::max();

// Holds QuotientToStr against the extended division written by FloatToStr,
// pair by pair, and keeps the first pairs that differ for the failure message.
class ExtendedDivisionComparison {
public:
    void Compare(std::int32_t dividend, std::int32_t divisor)
    {
        ++compared_;
        const std::string text = QuotientToStr(dividend, divisor, ",");
        const std::string expected =
            FloatToStr(static_cast<long double>(dividend) / static_cast<long double>(divisor), ",");
        if (text == expected) return;
        if (++differing_ <= kListed) {
            listed_ << dividend << " / " << divisor << ": " << text << " instead of " << expected << "\n";
        }
    }

    void ExpectNoneDiffer(std::int64_t atLeast) const
    {
        EXPECT_GE(compared_, atLeast);
        EXPECT_EQ(differing_, 0) << "of " << compared_ << " pairs, first ones:\n" << listed_.str();
    }

private:
    static constexpr int kListed = 10;
    std::int64_t compared_ = 0;
    std::int64_t differing_ = 0;
    std::ostringstream listed_;
};

TEST(QuotientToStrTest, MatchesTheExtendedDivisionOnEverySmallPair)
{
    ExtendedDivisionComparison comparison;
    for (std::int32_t divisor = 1; divisor <= kLargestDenominator; ++divisor) {
        for (std::int32_t dividend = 0; dividend <= divisor; ++dividend) comparison.Compare(dividend, divisor);
    }
    comparison.ExpectNoneDiffer(std::int64_t{kLargestDenominator} * (kLargestDenominator + 3) / 2);
}

// Counters of a run, 0 <= six heads <= five heads, the five heads drawn below
// a power of two picked evenly from 2^1 to 2^31; and any pair of 32-bit
// integers with a non-zero divisor, signs included.
TEST(QuotientToStrTest, MatchesTheExtendedDivisionOnRandomPairs)
{
    std::mt19937_64 generator(14);
    std::uniform_int_distribution<int> bitWidth(1, 31);
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(), kLargestCount);
    ExtendedDivisionComparison comparison;
    for (int i = 0; i < kRandomPairs; ++i) {
        const std::int32_t largest = static_cast<std::int32_t>((std::uint32_t{1} << bitWidth(generator)) - 1);
        const std::int32_t fiveHeads = std::uniform_int_distribution<std::int32_t>(1, largest)(generator);
        comparison.Compare(std::uniform_int_distribution<std::int32_t>(0, fiveHeads)(generator), fiveHeads);
        const std::int32_t divisor = any(generator);
        comparison.Compare(any(generator), divisor == 0 ? 1 : divisor);
    }
    comparison.ExpectNoneDiffer(2 * std::int64_t{kRandomPairs});
}

__extension__ typedef unsigned __int128 UInt128;

// Compares the fractions six / five (0 <= six <= five <= 2^31 - 1) nearest
// to p / q (0 < p <= q), from its continued fraction: the last two
// convergents whose denominators fit, and the semiconvergent with the largest
// denominator that fits.
template <typename Compare>
void CompareNearestFractions(UInt128 p, UInt128 q, Compare compare)
{
    UInt128 olderH = 0;  // numerator and denominator of the convergent before the latest
    UInt128 olderK = 1;
    UInt128 h = 1;  // of the latest
    UInt128 k = 0;
    while (q != 0) {
        const UInt128 term = p / q;
        if (term * k + olderK > kLargestCount) {
            const UInt128 steps = (kLargestCount - olderK) / k;
            if (steps > 0) compare(steps * h + olderH, steps * k + olderK);
            break;
        }
        olderH = std::exchange(h, term * h + olderH);
        olderK = std::exchange(k, term * k + olderK);
        const UInt128 rest = p % q;
        p = q;
        q = rest;
    }
    compare(h, k);
    if (olderH != 0) compare(olderH, olderK);
}

UInt128 PowerOfTen(int exponent)
{
    UInt128 power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// Quotients of counters near the points where a text could tip over: the
// exact ties at the 16th digit (odd / 2^16), and the fractions nearest to
//  - 0.d1..d15 5 x 10^X, a tie at the 16th digit,
//  - 0.d1..d15 4995 x 10^X, where the 18-digit rounding tips the 15 digits,
//  - 0.d1..d17 5 x 10^X, a tie at the 18th digit,
//  - (m + 1/2) x 2^-s, halfway between two 64-bit significands,
// with X from -9 to 0 and s for quotients from 2^-31 to 1.
TEST(QuotientToStrTest, MatchesTheExtendedDivisionNearTies)
{
    constexpr std::int32_t kTieDivisor = 1 << 16;
    ExtendedDivisionComparison comparison;
    for (std::int32_t dividend = 1; dividend < kTieDivisor; dividend += 2) comparison.Compare(dividend, kTieDivisor);

    const auto compare = [&](UInt128 six, UInt128 five) {
        comparison.Compare(static_cast<std::int32_t>(six), static_cast<std::int32_t>(five));
    };
    struct DecimalTie {
        std::uint64_t smallestPrefix;  // of the leading digits, d1 not 0
        std::uint64_t scale;           // the prefix's place value in the tie
        std::uint64_t tieDigits;       // what follows the prefix
        int digits;                    // of the whole tie
    };
    const DecimalTie decimalTies[] = {
        {100'000'000'000'000U, 10, 5, 16},
        {100'000'000'000'000U, 10'000, 4995, 19},
        {10'000'000'000'000'000U, 10, 5, 18},
    };
    std::mt19937_64 generator(16);
    std::uniform_int_distribution<int> decimalExponent(-9, 0);
    std::uniform_int_distribution<int> binaryScale(64, 94);
    std::uniform_int_distribution<std::uint64_t> significand(std::uint64_t{1} << 63,
                                                             std::numeric_limits<std::uint64_t>::max());
    for (int i = 0; i < kNearTieTargets; ++i) {
        for (const DecimalTie& tie : decimalTies) {
            const std::uint64_t prefix =
                std::uniform_int_distribution<std::uint64_t>(tie.smallestPrefix, 10 * tie.smallestPrefix - 1)(generator);
            const UInt128 numerator = UInt128{prefix} * tie.scale + tie.tieDigits;
            CompareNearestFractions(numerator, PowerOfTen(tie.digits - decimalExponent(generator)), compare);
        }
        const UInt128 halfway = UInt128{significand(generator)} * 2 + 1;
        CompareNearestFractions(halfway, UInt128{1} << (binaryScale(generator) + 1), compare);
    }
    comparison.ExpectNoneDiffer(std::int64_t{kNearTieTargets} * 4);
}
#endif

}  // namespace
}  // namespace rtl
