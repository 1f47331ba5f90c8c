// The parts of the bulk count that workers share out: a count from any phase,
// and a stretch of blocks read from every phase, against draw-by-draw
// readings of the generator.

#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/BlockReading.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"
#include "experiment/bulk/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace experiment {
namespace {

// Steps through the generator from S = `start`, the trial standing at `phase`,
// draw by draw with StepTrial, for `draws` draws or until `trials` trials
// have ended.
struct Walk {
    Counts counts;
    TrialPhase phase;
    std::uint64_t draws = 0;
};

Walk WalkDraws(std::uint64_t start, TrialPhase phase, std::uint64_t draws, std::int64_t trials)
{
    Walk walk{.counts = {}, .phase = phase};
    std::uint64_t s = start;
    while (walk.draws < draws && walk.counts.fields[kTrials] < trials) {
        s = Step64(s);
        const auto r = static_cast<std::int32_t>(Draw31(s));
        const TrialStep t = StepTrial(walk.phase, r % DrawRange(walk.phase));
        walk.counts.Add(Packed(t));
        walk.phase = t.next;
        ++walk.draws;
    }
    return walk;
}

TEST(BlockReadingTest, CountsFromEveryPhase)
{
    std::mt19937_64 random(kTestSeed);
    for (TrialPhase phase = kCoinDraw; phase <= kLastThrow; ++phase) {
        for (const std::int64_t trials : {std::int64_t{1}, std::int64_t{4681}, std::int64_t{40000}}) {
            const std::uint64_t start = random();
            const Walk walk = WalkDraws(start, phase, ~std::uint64_t{0}, trials);
            Counts counts;
            EXPECT_EQ(CountFrom(start, phase, trials, ChooseBlockReader(DrawInstructions::kFastest), counts), walk.draws)
                << "phase " << int{phase} << ", " << trials << " trials";
            EXPECT_EQ(counts, walk.counts) << "phase " << int{phase} << ", " << trials << " trials";
        }
    }
}

TEST(BlockReadingTest, AStretchIsReadFromEveryPhase)
{
    constexpr std::uint64_t kBlocks = 3;
    std::mt19937_64 random(kTestSeed);
    const std::uint64_t start = random();
    const StretchReading reading = ReadStretch({start, kBlocks}, ChooseBlockReader(DrawInstructions::kFillThenRead));
    for (TrialPhase phase = kCoinDraw; phase <= kLastThrow; ++phase) {
        const Walk walk = WalkDraws(start, phase, kBlocks * kBlockDraws, INT64_MAX);
        EXPECT_EQ(reading.counts[phase], walk.counts) << "from phase " << int{phase};
        EXPECT_EQ(reading.ends[phase], walk.phase) << "from phase " << int{phase};
    }
}

}  // namespace
}  // namespace experiment
