// Every fill codes exactly the draws that the generator makes, lane by lane.

#include "EveryDrawInstructions.h"
#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace experiment {
namespace {

TEST(DrawCodingTest, EveryFillCodesEachDrawOfEachLane)
{
    std::mt19937_64 random(kTestSeed);
    std::uint64_t starts[kLanes];
    for (std::uint64_t& s : starts) s = random();
    starts[0] = 0;
    starts[1] = ~std::uint64_t{0};
    starts[2] = ToWord({0x015A4E36, 0});
    // Lanes whose first state (one step after the start) draws at the edges
    // of the fiveDivides tests, or has a word all ones or all zeros, where
    // the 32-bit products of the AVX2 step carry the most.
    constexpr std::uint64_t kStepBack = ~std::uint64_t{0};  // the generator's period is 2^64
    constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;
    const std::uint64_t kFirstStates[] = {
        0,                                                // draw 0
        std::uint64_t{2147483647} << 32,                  // the largest draw
        std::uint64_t{2147483645} << 32,                  // the largest multiple of 5
        std::uint64_t{2147483646} << 32 | 0xFFFFFFFF,     // even, 5 does not divide it
        kBit63 | std::uint64_t{5} << 32,                  // 5, bit 63 set
        std::uint64_t{4} << 32,                           // 4
        0xFFFFFFFF,                                       // the low word all ones
        0xFFFFFFFF00000000,                               // the high word all ones
        ~std::uint64_t{0},                                // both
    };
    for (int i = 0; const std::uint64_t first : kFirstStates) starts[3 + i++] = Advance(first, kStepBack);

    alignas(kCacheLine) BlockCodes expected{};
    for (int lane = 0; lane < kLanes; ++lane) {
        std::uint64_t s = starts[lane];
        for (int d = 0; d < kSegmentDraws; ++d) {
            s = Step64(s);
            const std::uint32_t r = Draw31(s);
            const int bit = CodeBit(d % kWordDraws);
            expected[d / kWordDraws][lane] |= std::uint64_t{r % 2} << bit;
            expected[d / kWordDraws][lane] |= std::uint64_t{r % 5 == 0} << (bit + kFiveDividesShift);
        }
    }

    for (const auto& [instructions, which] : kEveryDrawInstructions) {
        alignas(kCacheLine) DrawLanes lanes;
        for (int lane = 0; lane < kLanes; ++lane) lanes[lane] = Doubled(starts[lane]);
        alignas(kCacheLine) BlockCodes codes;
        ChooseFillCodes(instructions)(lanes, codes);
        for (int lane = 0; lane < kLanes; ++lane) {
            for (int w = 0; w < kSegmentWords; ++w) {
                ASSERT_EQ(codes[w][lane], expected[w][lane]) << which << ", lane " << lane << ", word " << w;
            }
            EXPECT_EQ(lanes[lane], Doubled(Advance(starts[lane], kSegmentDraws))) << which << ", lane " << lane;
        }
    }
}

}  // namespace
}  // namespace experiment
