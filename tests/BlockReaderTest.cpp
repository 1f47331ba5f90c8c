// Every block reader codes, reads and leaves the lanes exactly as the plain
// fill followed by the automaton's reading of the segments does.

#include "EveryDrawInstructions.h"
#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"
#include "experiment/bulk/TrialAutomaton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace experiment {
namespace {

// The reference is the plain C++ fill followed by ReadSegments. Each reader works on its own copy
// of the lanes and has to match the reference in codes, segment ends, counts and the lanes left
// behind.
TEST(BlockReaderTest, EveryReaderCodesAndReadsAsFillThenReadSegments)
{
    std::mt19937_64 random(kTestSeed);
    alignas(kCacheLine) DrawLanes starts;
    for (std::uint64_t& s : starts) s = Doubled(random());
    // Low words at the ends of their halves, where a carry is most easily
    // lost, and the extremes.
    const std::uint64_t edges[] = {0, ~std::uint64_t{0}, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF0000, 0x0000FFFF};
    // Overwrites the first seven lanes; the others keep their random states.
    for (int i = 0; const std::uint64_t e : edges) starts[i++] = e;

    constexpr int kBlocks = 3;
    for (const auto& [instructions, which] : kEveryDrawInstructions) {
        alignas(kCacheLine) DrawLanes expectedLanes;
        alignas(kCacheLine) DrawLanes lanes;
        // Filling a block moves the lanes on in place, so both sides start from a fresh copy for
        // each reader and `starts` stays unchanged.
        std::memcpy(expectedLanes, starts, sizeof starts);
        std::memcpy(lanes, starts, sizeof starts);
        // The lanes carry over from block to block while codes, ends and counts are new in each. A
        // wrong state left by one block therefore also shows in the codes of the next.
        for (int b = 0; b < kBlocks; ++b) {
            alignas(kCacheLine) BlockCodes expectedCodes;
            SegmentEnds expectedEnds;
            Counts expectedCounts;
            ChooseFillCodes(DrawInstructions::kPlainCpp)(expectedLanes, expectedCodes);
            ReadSegments(expectedCodes, expectedEnds, expectedCounts);

            alignas(kCacheLine) BlockCodes codes;
            SegmentEnds ends;
            Counts counts;
            ChooseBlockReader(instructions)(lanes, codes, ends, counts);
            for (int lane = 0; lane < kLanes; ++lane) {
                for (int w = 0; w < kSegmentWords; ++w) {
                    // An ASSERT, so the first wrong code ends the test instead of reporting every
                    // later word too.
                    ASSERT_EQ(codes[w][lane], expectedCodes[w][lane])
                        << which << ", block " << b << ", lane " << lane << ", word " << w;
                }
                EXPECT_EQ(lanes[lane], expectedLanes[lane]) << which << ", block " << b << ", lane " << lane;
                EXPECT_EQ(ends[lane], expectedEnds[lane]) << which << ", block " << b << ", segment " << lane;
            }
            EXPECT_EQ(counts, expectedCounts) << which << ", block " << b;
        }
    }
}

}  // namespace
}  // namespace experiment
