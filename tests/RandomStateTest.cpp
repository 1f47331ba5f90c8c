/*
 * Checks the per-thread random generator against fixed numbers: the state after seeding, the draws
 * and states that follow, and the jump Advance against repeated Step64. The fixture seeds the
 * calling thread before each test, and ThreadRandomState hands out that thread's state for reading
 * and overwriting. Every draw moves this state on, so expected values hold only for draws made in
 * the listed order.
 */
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace experiment {
namespace {

constexpr RandomState kStartupState{0x015A4E36, 0};

class RandomStateTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandom(kStartupSeed); }
};

TEST_F(RandomStateTest, SeedingGivesTheStartupState)
{
    EXPECT_EQ(ThreadRandomState(), kStartupState);
    // Both words are spoiled first; otherwise a SeedRandom that did nothing, or left High alone,
    // would still pass the next check.
    ThreadRandomState() = {0xDEADBEEF, 0xCAFEBABE};
    SeedRandom(1);
    EXPECT_EQ(ThreadRandomState(), kStartupState);
    SeedRandom(0);  // 0 x multiplier + 1
    EXPECT_EQ(ThreadRandomState(), (RandomState{1, 0}));
}

TEST_F(RandomStateTest, FirstDrawsAfterStartup)
{
    const std::vector<std::uint32_t> expected{1410184549, 672584604, 1915668986, 576821944, 167078712};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(NextRandom31(), expected[i]) << "draw " << i;
}

TEST_F(RandomStateTest, FirstCoinDigitsAfterStartup)
{
    // These are the 31-bit draws modulo 10: 1410184549 gives 9, 672584604 gives 4, 1915668986
    // gives 6.
    const std::vector<std::int32_t> expected{9, 4, 6, 4, 2, 3, 6, 4, 6, 1, 1, 4, 0, 2, 3, 9, 3, 8, 6, 5};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(RandomBelow(10), expected[i]) << "draw " << i;
}

TEST_F(RandomStateTest, StepsFromChosenStates)
{
    struct Case {
        RandomState before;
        bool wide;  // NextRandom31 rather than NextRandom15
        RandomState after;
        std::uint32_t result;
    };
    // The wide step carries into High and returns High without its top bit, so 0xB54D7588 gives
    // 0x354D7588. The narrow step changes Low alone and returns bits 16 to 30 of it, so 0xFEA5B1CC
    // gives 0x7EA5.
    const Case cases[] = {
        {{1, 0}, true, {0x00004E36, 0x0000015A}, 346},                     // never seeded
        {{0x9630EBE3, 0x12345678}, true, {0x00000000, 0xB54D7588}, 0x354D7588},  // carry into High
        {{0xFFFFFFFF, 0xFFFFFFFF}, true, {0xFFFFB1CC, 0xFFFFFEA5}, 0x7FFFFEA5},  // top bit cleared
        {{0xFFFFFFFF, 0xFFFFFFFF}, false, {0xFEA5B1CC, 0xFFFFFFFF}, 0x7EA5},     // High untouched
        {{1, 0}, false, {0x015A4E36, 0}, 0x015A},
    };
    for (const Case& c : cases) {
        ThreadRandomState() = c.before;
        const std::uint32_t result = c.wide ? NextRandom31() : NextRandom15();
        EXPECT_EQ(result, c.result) << std::hex << "from " << c.before.Low << ":" << c.before.High;
        EXPECT_EQ(ThreadRandomState(), c.after) << std::hex << "from " << c.before.Low << ":" << c.before.High;
    }
}

TEST_F(RandomStateTest, AdvanceEqualsSingleSteps)
{
    struct Case {
        std::uint64_t start;
        std::uint64_t steps;
    };
    const Case cases[] = {
        {0x015A4E36, 0}, {0x015A4E36, 1}, {0x015A4E36, 2}, {0x015A4E36, 3}, {0, 7}, {~std::uint64_t{0}, 64},
        {0x123456789ABCDEF0, 1000}, {0x8000000000000000, 65535}, {1, 65536}, {0x9630EBE312345678, 1000003},
    };
    for (const Case& c : cases) {
        std::uint64_t s = c.start;
        for (std::uint64_t i = 0; i < c.steps; ++i) s = Step64(s);
        EXPECT_EQ(Advance(c.start, c.steps), s) << std::hex << "from " << c.start << std::dec << " by " << c.steps;
    }
}

TEST_F(RandomStateTest, AdvanceComposesOverTheWholeRange)
{
    // The generator's period is 2^64: 2^64 - 1 steps and one more come back.
    constexpr std::uint64_t kLast = ~std::uint64_t{0};
    for (const std::uint64_t s : {std::uint64_t{0}, std::uint64_t{0x015A4E36}, kLast}) {
        EXPECT_EQ(Step64(Advance(s, kLast)), s) << std::hex << s;
        // The two jumps add up to 2^64 - 1 steps, the same distance as kLast - 1 steps and a
        // single one.
        EXPECT_EQ(Advance(Advance(s, 0x0123456789ABCDEF), 0xFEDCBA9876543210), Step64(Advance(s, kLast - 1)))
            << std::hex << s;
        // Coming back after 2^64 steps but not after 2^63 leaves 2^64 as the only possible period,
        // since it must divide 2^64.
        EXPECT_NE(Advance(s, std::uint64_t{1} << 63), s) << std::hex << s;
    }
}

TEST_F(RandomStateTest, RandomBelowEdges)
{
    RandomBelow(0);
    EXPECT_EQ(ThreadRandomState(), kStartupState) << "n = 0 makes no draw";

    struct Case {
        std::int32_t n;
        std::int32_t expected;  // from the startup state's first draw, 1410184549
    };
    // The sign of n does not matter: 1410184549 % -10 is 9. Both extreme values exceed the draw in
    // magnitude, so the remainder is the draw itself.
    const Case cases[] = {{1, 0}, {2, 1}, {10, 9}, {-10, 9}, {INT32_MIN, 1410184549}, {INT32_MAX, 1410184549}};
    for (const Case& c : cases) {
        SeedRandom(kStartupSeed);
        EXPECT_EQ(RandomBelow(c.n), c.expected) << "n = " << c.n;
        EXPECT_NE(ThreadRandomState(), kStartupState) << "n = " << c.n << " draws once";
    }
}

TEST_F(RandomStateTest, EachThreadHasItsOwnState)
{
    RandomState other;
    std::uint32_t otherDraw = 0;
    // SetUp seeded only the main thread, so this one starts from the unseeded {1, 0}. The join
    // must come before the checks, which read what the thread wrote.
    std::thread([&] {
        other = ThreadRandomState();
        otherDraw = NextRandom31();
    }).join();
    EXPECT_EQ(other, (RandomState{1, 0}));
    EXPECT_EQ(otherDraw, 346U);
    EXPECT_EQ(ThreadRandomState(), kStartupState);
}

}  // namespace
}  // namespace experiment
