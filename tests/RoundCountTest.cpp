// The round engine: how it cuts rounds into stretches, and that whatever the
// readers and the order of their readings, the count ends with the tally and
// the state of the count in one piece.

#include "TestSeed.h"
#include "experiment/BlockCodes.h"
#include "experiment/BlockCounting.h"
#include "experiment/BlockReader.h"
#include "experiment/DrawCoding.h"
#include "experiment/RandomState.h"
#include "experiment/RoundCount.h"
#include "experiment/TrialCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace experiment {
namespace {

constexpr auto kBlockCount = static_cast<std::int32_t>(kBlockDraws);

const BlockReader kFill = ChooseBlockReader(DrawInstructions::kFastest);

// The order in which readers hand the readings of a round back.
enum class Order { kInOrder, kReversed, kShuffled };

std::vector<std::size_t> DeliveryOrder(std::size_t stretches, Order order, std::mt19937_64& random)
{
    std::vector<std::size_t> indices(stretches);
    for (std::size_t i = 0; i < stretches; ++i) indices[i] = i;
    if (order == Order::kReversed) std::reverse(indices.begin(), indices.end());
    if (order == Order::kShuffled) std::shuffle(indices.begin(), indices.end(), random);
    return indices;
}

TEST(RoundCountTest, EndsWithTheTallyAndStateOfOneCountWhateverTheReadersAndOrder)
{
    struct Case {
        std::int32_t count;
        int readers;
        Order order;
    };
    // Too small for a round, just into rounds, many rounds; one reader (the
    // page without helpers), two, a number that divides nothing evenly.
    const Case cases[] = {
        {1, 2, Order::kInOrder},
        {32 * kBlockCount, 2, Order::kInOrder},
        {32 * kBlockCount + 1, 2, Order::kReversed},
        {100 * kBlockCount, 1, Order::kShuffled},
        {100 * kBlockCount, 3, Order::kReversed},
        {3000000, 2, Order::kShuffled},
        {20000000, 7, Order::kShuffled},
    };
    std::mt19937_64 random(kTestSeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", readers " << c.readers << ", order "
                                        << static_cast<int>(c.order));
        const std::uint64_t start = random();
        RandomState expectedState = FromWord(start);
        const ExperimentTally expected = CountTrials(c.count, expectedState);

        RoundCount rounds(c.count, start, kFill);
        int roundCount = 0;
        for (std::span<const Stretch> round = rounds.PlanRound(c.readers); !round.empty();
             round = rounds.PlanRound(c.readers), ++roundCount) {
            EXPECT_FALSE(rounds.Deliver(round.size(), {})) << "a reading for no stretch joins nothing";
            bool joined = false;
            for (const std::size_t i : DeliveryOrder(round.size(), c.order, random)) {
                EXPECT_FALSE(joined);
                const StretchReading reading = ReadStretch(round[i], kFill);
                joined = rounds.Deliver(i, reading);
                EXPECT_EQ(rounds.Deliver(i, reading), joined) << "a reading delivered twice";
            }
            EXPECT_TRUE(joined);
        }
        EXPECT_EQ(roundCount > 0, static_cast<std::uint64_t>(c.count) > 2 * RoundCount::kFewestStretchBlocks * kBlockDraws);
        EXPECT_EQ(FromWord(rounds.Finish()), expectedState);
        EXPECT_EQ(rounds.Tally(), expected);
        EXPECT_EQ(rounds.Trials(), c.count);
    }
}

TEST(RoundCountTest, CutsARoundIntoSmallContiguousStretchesBeforeTheLastTrial)
{
    struct Case {
        std::int32_t count;
        int readers;
    };
    const Case cases[] = {
        {33 * kBlockCount, 2},        // two stretches of the fewest blocks
        {1000 * kBlockCount, 2},      // enough blocks for every reader's share
        {1000 * kBlockCount, 256},    // more readers than stretches of 16
        {2147483647, 2},              // the largest count: stretches of the most blocks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", readers " << c.readers);
        const std::uint64_t start = 0x123456789ABCDEF;
        RoundCount rounds(c.count, start, kFill);
        const std::span<const Stretch> round = rounds.PlanRound(c.readers);
        ASSERT_FALSE(round.empty());
        const std::uint64_t blocks = static_cast<std::uint64_t>(c.count - 1) / kBlockDraws;
        std::uint64_t s = start;
        std::uint64_t total = 0;
        for (const Stretch& stretch : round) {
            EXPECT_EQ(stretch.start, s) << "stretches follow one another";
            EXPECT_GE(stretch.blocks, RoundCount::kFewestStretchBlocks);
            EXPECT_LE(stretch.blocks, RoundCount::kMostStretchBlocks);
            s = Advance(s, stretch.blocks * kBlockDraws);
            total += stretch.blocks;
        }
        EXPECT_EQ(total, blocks) << "the round ends before the last trial, whatever the blocks hold";
        EXPECT_GE(round.size(), std::min<std::uint64_t>(std::uint64_t{32} * c.readers,
                                                        blocks / RoundCount::kFewestStretchBlocks));
    }
}

}  // namespace
}  // namespace experiment
