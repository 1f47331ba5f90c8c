// Every fill codes exactly the draws that the generator makes, lane by lane.

#include "TestSeed.h"
#include "experiment/BlockCodes.h"
#include "experiment/DrawCoding.h"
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

    for (const DrawInstructions instructions : {DrawInstructions::kFastest, DrawInstructions::kPortable}) {
        const auto which = instructions == DrawInstructions::kFastest ? "fastest" : "portable";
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
