// The round engine: how it cuts rounds into stretches, and that whatever the
// readers and the order of their readings, the count ends with the tally and
// the state of the count in one piece.

#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/BlockReading.h"
#include "experiment/bulk/BulkCount.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"
#include "experiment/bulk/StretchRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace experiment {
namespace {

constexpr auto kBlockCount = static_cast<std::int32_t>(kBlockDraws);

// The draws a trial takes on average, from the rule: the coin draw, then for
// the nine normal coins of ten the throws up to the first tails, at most six.
constexpr double kMeanTrialDraws = 1 + 0.9 * (1 + 1.0 / 2 + 1.0 / 4 + 1.0 / 8 + 1.0 / 16 + 1.0 / 32);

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

TEST(StretchRoundsTest, EndsWithTheTallyAndStateOfOneCountWhateverTheReadersAndOrder)
{
    struct Case {
        std::int32_t count;
        int readers;
        Order order;
        bool rounds;  // whether the count goes in rounds at all
    };
    // Too small for a round, just below and just into rounds, rounds of many
    // stretches; one reader (the page without helpers), two, a number that
    // divides nothing evenly.
    const Case cases[] = {
        {1, 2, Order::kInOrder, false},
        {11 * kBlockCount, 2, Order::kInOrder, false},
        {13 * kBlockCount, 2, Order::kReversed, true},
        {100 * kBlockCount, 1, Order::kShuffled, true},
        {100 * kBlockCount, 3, Order::kReversed, true},
        {3000000, 2, Order::kShuffled, true},
        {20000000, 7, Order::kShuffled, true},
    };
    std::mt19937_64 random(kTestSeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", readers " << c.readers << ", order "
                                        << static_cast<int>(c.order));
        const std::uint64_t start = random();
        RandomState expectedState = FromWord(start);
        const ExperimentTally expected = CountTrials(c.count, expectedState, 1);

        StretchRounds rounds(c.count, start, kFill);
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
        EXPECT_EQ(roundCount > 0, c.rounds);
        EXPECT_EQ(FromWord(rounds.Finish()), expectedState);
        EXPECT_EQ(rounds.Tally(), expected);
        EXPECT_EQ(rounds.Trials(), c.count);
    }
}

TEST(StretchRoundsTest, CutsARoundIntoSmallContiguousStretchesBeforeTheLastTrial)
{
    struct Case {
        std::int32_t count;
        int readers;
    };
    const Case cases[] = {
        {13 * kBlockCount, 2},        // two stretches of the fewest blocks
        {1000 * kBlockCount, 2},      // enough blocks for every reader's share
        {1000 * kBlockCount, 256},    // more readers than stretches of 16
        {2147483647, 2},              // the largest count: stretches of the most blocks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", readers " << c.readers);
        const std::uint64_t start = 0x123456789ABCDEF;
        StretchRounds rounds(c.count, start, kFill);
        const std::span<const Stretch> round = rounds.PlanRound(c.readers);
        ASSERT_FALSE(round.empty());
        const double expectedBlocks = c.count * kMeanTrialDraws / kBlockDraws;
        std::uint64_t s = start;
        std::uint64_t total = 0;
        for (const Stretch& stretch : round) {
            EXPECT_EQ(stretch.start, s) << "stretches follow one another";
            EXPECT_GE(stretch.blocks, StretchRounds::kFewestStretchBlocks);
            EXPECT_LE(stretch.blocks, StretchRounds::kMostStretchBlocks);
            s = Advance(s, stretch.blocks * kBlockDraws);
            total += stretch.blocks;
        }
        // Nearly every block that the trials are expected to fill, but for a
        // margin of a few standard deviations of their draws.
        EXPECT_LT(static_cast<double>(total), expectedBlocks);
        EXPECT_GT(static_cast<double>(total), expectedBlocks - 1 - 8 * 1.36 * std::sqrt(c.count) / kBlockDraws);
        EXPECT_GE(round.size(), std::min<std::uint64_t>(std::uint64_t{32} * c.readers,
                                                        total / StretchRounds::kFewestStretchBlocks));
    }
}

// Should the count's last trial come inside a round all the same (here a
// reading that claims more trials than the count has), the join stops at
// that stretch and the count goes on from its start, with the same result.
TEST(StretchRoundsTest, ATrialsEndInsideTheRoundIsCountedAgainFromItsStretch)
{
    constexpr std::int32_t kCount = 3000000;
    constexpr std::uint64_t kStart = 0xFEDCBA9876543210;
    RandomState expectedState = FromWord(kStart);
    const ExperimentTally expected = CountTrials(kCount, expectedState, 1);
    for (const std::size_t overfull : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(testing::Message() << "stretch " << overfull << " claims the count's end");
        StretchRounds rounds(kCount, kStart, kFill);
        const std::span<const Stretch> round = rounds.PlanRound(2);
        ASSERT_GT(round.size(), overfull + 1);
        bool joined = false;
        for (std::size_t i = 0; i < round.size() && !joined; ++i) {
            StretchReading reading = ReadStretch(round[i], kFill);
            if (i == overfull) {
                for (Counts& c : reading.counts) c.fields[kTrials] = kCount;
            }
            joined = rounds.Deliver(i, reading);
            EXPECT_EQ(joined, i == overfull) << "stretch " << i;
        }
        const std::uint64_t overfullStart = round[overfull].start;  // `round` ends with the next plan
        std::span<const Stretch> next = rounds.PlanRound(2);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.front().start, overfullStart) << "the next round begins at that stretch";
        for (; !next.empty(); next = rounds.PlanRound(2)) {
            for (std::size_t i = 0; i < next.size(); ++i) rounds.Deliver(i, ReadStretch(next[i], kFill));
        }
        EXPECT_EQ(FromWord(rounds.Finish()), expectedState);
        EXPECT_EQ(rounds.Tally(), expected);
    }
}

}  // namespace
}  // namespace experiment
