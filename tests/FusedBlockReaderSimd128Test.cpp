// The vector reader's arithmetic against 64-bit integers: the step for low
// words of every size (the carry into the high word) and the draw's bits
// for high words of every size (heads and whether 5 divides). Every word
// with MUENZ_LONG_TESTS; otherwise a bounded sample with the words at the
// ends of each range.

#include "TestSeed.h"
#include "experiment/BlockCodes.h"
#include "experiment/DrawCoding.h"
#include "experiment/FusedBlockReaderSimd128.h"
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace experiment {
namespace {

// The 32-bit words that a test goes through: all of them, or every word
// within 2^16 of either end and a sample of evenly spread and random ones
// and those next to them.
std::vector<std::uint32_t> TestedWords()
{
    std::vector<std::uint32_t> words;
#if defined(MUENZ_LONG_TESTS)
    words.reserve(std::size_t{1} << 32);
    for (std::uint64_t w = 0; w <= 0xFFFFFFFF; ++w) words.push_back(static_cast<std::uint32_t>(w));
#else
    constexpr std::uint32_t kEnds = 1 << 16;
    for (std::uint32_t w = 0; w < kEnds; ++w) {
        words.push_back(w);
        words.push_back(~w);
    }
    constexpr std::uint32_t kSpread = 1 << 22;
    std::mt19937 random(static_cast<std::uint32_t>(kTestSeed));
    for (std::uint64_t w = 0; w <= 0xFFFFFFFF; w += 0x100000000 / kSpread) {
        words.push_back(static_cast<std::uint32_t>(w));
        words.push_back(static_cast<std::uint32_t>(w + 0x7FFF));
        words.push_back(static_cast<std::uint32_t>(w - 1));
        words.push_back(static_cast<std::uint32_t>(random()));
    }
#endif
    while (words.size() % 4 != 0) words.push_back(0xFFFFFFFF);
    return words;
}

TEST(FusedBlockReaderSimd128Test, StepCarriesExactlyForLowWords)
{
    std::mt19937 random(static_cast<std::uint32_t>(kTestSeed));
    const std::vector<std::uint32_t> words = TestedWords();
    for (std::size_t i = 0; i < words.size(); i += 4) {
        std::uint32_t high[4];
        std::uint32_t low[4];
        std::uint64_t expected[4];
        for (int k = 0; k < 4; ++k) {
            high[k] = k == 0 ? 0 : static_cast<std::uint32_t>(random());
            low[k] = words[i + k];
            const std::uint64_t t = std::uint64_t{high[k]} << 32 | low[k];
            expected[k] = t * kMultiplier64 + Doubled(kIncrement);
        }
        internal::StepSimd128(high, low);
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t t = std::uint64_t{high[k]} << 32 | low[k];
            ASSERT_EQ(t, expected[k]) << "low word " << words[i + k];
        }
    }
}

TEST(FusedBlockReaderSimd128Test, DrawBitsForHighWords)
{
    const std::vector<std::uint32_t> words = TestedWords();
    for (std::size_t i = 0; i < words.size(); i += 4) {
        const std::uint32_t high[4] = {words[i], words[i + 1], words[i + 2], words[i + 3]};
        std::uint32_t bits[4];
        internal::DrawBitsSimd128(high, bits);
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t r = high[k] >> 1;
            const std::uint32_t expected = (r % 2) | std::uint32_t{r % 5 == 0} << kFiveDividesShift;
            ASSERT_EQ(bits[k], expected) << "high word " << high[k];
        }
    }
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
