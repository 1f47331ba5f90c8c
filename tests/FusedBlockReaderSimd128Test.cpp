// The vector reader's arithmetic against 64-bit integers: the step for low
// words of every size (the carry into the high word) and the draw's bits
// for high words of every size (heads and whether 5 divides). Every word
// with MUENZ_LONG_TESTS; otherwise a bounded sample with the words at the
// ends of each range.

#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FusedBlockReaderSimd128.h"
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace experiment {
namespace {

using Words = std::array<std::uint32_t, 4>;

// Calls `check` with each group of four of the 32-bit words that a test
// goes through: all of them, or every word within 2^16 of either end and a
// sample of evenly spread and random ones and those next to them. Stops at
// the first group that fails.
template <class Check>
void ForTestedWords(Check check)
{
#if defined(MUENZ_LONG_TESTS)
    for (std::uint64_t w = 0; w <= 0xFFFFFFFF; w += 4) {
        const auto first = static_cast<std::uint32_t>(w);
        check({first, first + 1, first + 2, first + 3});
        if (::testing::Test::HasFatalFailure()) return;
    }
#else
    constexpr std::uint32_t kEnds = 1 << 16;
    for (std::uint32_t w = 0; w < kEnds && !::testing::Test::HasFatalFailure(); w += 2) {
        check({w, w + 1, ~w, ~(w + 1)});
    }
    constexpr std::uint32_t kSpread = 1 << 22;
    std::mt19937 random(static_cast<std::uint32_t>(kTestSeed));
    for (std::uint64_t w = 0; w <= 0xFFFFFFFF; w += 0x100000000 / kSpread) {
        const auto spread = static_cast<std::uint32_t>(w);
        check({spread, spread + 0x7FFF, spread - 1, static_cast<std::uint32_t>(random())});
        if (::testing::Test::HasFatalFailure()) return;
    }
#endif
}


TEST(FusedBlockReaderSimd128Test, StepCarriesExactlyForLowWords)
{
    std::mt19937 random(static_cast<std::uint32_t>(kTestSeed));
    ForTestedWords([&](const Words& words) {
        std::uint32_t high[4];
        std::uint32_t low[4];
        std::uint64_t expected[4];
        for (int k = 0; k < 4; ++k) {
            high[k] = k == 0 ? 0 : static_cast<std::uint32_t>(random());
            low[k] = words[k];
            const std::uint64_t t = std::uint64_t{high[k]} << 32 | low[k];
            expected[k] = t * kMultiplier64 + Doubled(kIncrement);
        }
        internal::StepSimd128(high, low);
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t t = std::uint64_t{high[k]} << 32 | low[k];
            ASSERT_EQ(t, expected[k]) << "low word " << words[k];
        }
    });
}

TEST(FusedBlockReaderSimd128Test, DrawBitsForHighWords)
{
    ForTestedWords([](const Words& words) {
        const std::uint32_t high[4] = {words[0], words[1], words[2], words[3]};
        std::uint32_t bits[4];
        internal::DrawBitsSimd128(high, bits);
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t r = high[k] >> 1;
            const std::uint32_t expected = (r % 2) | std::uint32_t{r % 5 == 0} << kFiveDividesShift;
            ASSERT_EQ(bits[k], expected) << "high word " << high[k];
        }
    });
}

// Many steps on: an error that the words above miss in combination shows
// in the generator's sequence.
TEST(FusedBlockReaderSimd128Test, StepsFollowTheGenerator)
{
#if defined(MUENZ_LONG_TESTS)
    constexpr int kSteps = 100000000;
#else
    constexpr int kSteps = 1000000;
#endif
    std::mt19937_64 random(kTestSeed);
    std::uint64_t s[4] = {0, ~std::uint64_t{0}, random(), random()};
    std::uint32_t high[4];
    std::uint32_t low[4];
    for (int k = 0; k < 4; ++k) {
        high[k] = static_cast<std::uint32_t>(Doubled(s[k]) >> 32);
        low[k] = static_cast<std::uint32_t>(Doubled(s[k]));
    }
    for (int n = 0; n < kSteps; ++n) internal::StepSimd128(high, low);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(std::uint64_t{high[k]} << 32 | low[k], Doubled(Advance(s[k], kSteps))) << "lane " << k;
    }
}

}  // namespace
}  // namespace experiment
