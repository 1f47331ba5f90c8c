// The program's run against the straightforward loop: for the same start
// state, every line, every counter, every error and the state after each run
// must be the same, whatever the number of worker threads.

#include "EveryDrawInstructions.h"
#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/CoinExperiment.h"
#include "experiment/bulk/BulkCount.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/bulk/StretchRounds.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ProcessorAffinity.h"
#include "platform/rtl/TStringList.h"
#include "reference/ReferenceRun.h"
#include "report/LineReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace experiment {
namespace {

using Lines = std::vector<std::string>;

// One worker (the calling thread's path), two, one that does not divide the
// blocks evenly, and more than the machine has.
constexpr int kWorkerCounts[] = {1, 2, 3, 8};

// A count that two workers share: whatever its blocks hold, two workers'
// stretches of the fewest blocks end before its last trial.
constexpr auto kFirstSharedCount =
    static_cast<std::int32_t>(2 * StretchRounds::kFewestStretchBlocks * kBlockDraws + 1);

// A line list that throws on its n-th append (counted from 0), if ever.
class FailingLines : public rtl::TStringList {
public:
    explicit FailingLines(std::optional<std::size_t> failAt) : failAt_(failAt) {}
    void Add(const std::string& line) override
    {
        if (failAt_ && Lines().size() == *failAt_) throw rtl::EInvalidOperation("list full");
        TStringList::Add(line);
    }

private:
    std::optional<std::size_t> failAt_;
};

// Everything a run leaves behind.
struct Outcome {
    Lines lines;
    std::string error;
    RandomState state;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << o.lines.size() << " lines";
    if (!o.lines.empty()) out << " ending '" << o.lines.back() << "'";
    return out << ", error '" << o.error << "', state " << std::hex << o.state.Low << ":" << o.state.High << std::dec;
}

TEST(DifferentialTest, UnlistedCountsEqualTheStraightforwardLoop)
{
    std::mt19937_64 random(kTestSeed);
    std::vector<std::int32_t> counts{0,       -1,      -7, std::numeric_limits<std::int32_t>::min(), 1000000,
                                     3000000, 10000000, kFirstSharedCount - 1, kFirstSharedCount,
                                     kFirstSharedCount + 1};
    for (std::int32_t n = 1; n <= 100; ++n) counts.push_back(n);
    std::uniform_int_distribution<std::int32_t> anyCount(101, 200000);
    for (int i = 0; i < 60; ++i) counts.push_back(anyCount(random));

    rtl::TStringList unused;
    for (const std::int32_t count : counts) {
        const RandomState start = FromWord(random());
        ThreadRandomState() = start;
        const ExperimentTally expected = reference::RunTrials(count, ShowTrialQuery::Fixed(false), unused);
        const RandomState expectedState = ThreadRandomState();

        for (const auto& [instructions, which] : kEveryDrawInstructions) {
            RandomState state = start;
            EXPECT_EQ(CountTrials(count, state, 1, ChooseBlockReader(instructions)), expected)
                << "count " << count << ", " << which;
            EXPECT_EQ(state, expectedState) << "count " << count << ", " << which << ", from " << std::hex
                                            << start.Low << ":" << start.High;
            // ...and one worker for each processor: readers bound to processors of their own.
            for (const int workers : {0, 2, 3, 8, rtl::AffinityProcessorCount(), kMostWorkers + 1}) {
                state = start;
                EXPECT_EQ(CountTrials(count, state, workers, ChooseBlockReader(instructions)), expected)
                    << "count " << count << ", " << which << ", " << workers << " workers";
                EXPECT_EQ(state, expectedState) << "count " << count << ", " << which << ", " << workers << " workers";
            }
        }
    }
    EXPECT_TRUE(unused.Lines().empty());
}

// One run of a sequence: its count text, how it is asked, where it fails.
struct RunPlan {
    std::string countText;
    enum class Query { kListed, kUnlisted, kPerTrial } query;
    std::uint32_t answerSeed;            // for kPerTrial: the answers and...
    std::optional<int> throwAtAsk;       // ...the ask that throws, if any
    std::optional<std::size_t> failAt;   // the append that throws, if any
};

using Run = std::function<void(std::string_view, const ShowTrialQuery&, rtl::TStrings&)>;

// The program's run with `workers` worker threads, as report lines.
Run ProgramRun(int workers)
{
    return [workers](std::string_view countText, const ShowTrialQuery& query, rtl::TStrings& lines) {
        report::LineReport report(lines);
        RunCoinExperiment(countText, query, report, workers);
    };
}

Outcome Perform(const RunPlan& plan, const Run& run)
{
    std::mt19937 answers(plan.answerSeed);
    int asks = 0;
    const ShowTrialQuery perTrial([&] {
        if (plan.throwAtAsk && asks++ == *plan.throwAtAsk) throw rtl::EAbort("stopped");
        return answers() % 3 == 0;
    });
    const ShowTrialQuery query = plan.query == RunPlan::Query::kPerTrial ? perTrial
                                 : ShowTrialQuery::Fixed(plan.query == RunPlan::Query::kListed);
    FailingLines lines(plan.failAt);
    std::string error;
    try {
        run(plan.countText, query, lines);
    } catch (const rtl::Exception& e) {
        error = e.Message();
    }
    return {lines.Lines(), error, ThreadRandomState()};
}

TEST(DifferentialTest, SequencesOfRunsEqualTheStraightforwardLoop)
{
    rtl::FormatSettings.DecimalSeparator = ",";
    std::mt19937_64 random(kTestSeed);
    const auto below = [&](std::uint64_t n) { return static_cast<int>(random() % n); };
    const std::vector<std::string> odd{"abc", "", "$10", "-5", "0", "x3E8", " 77", "-2147483648", "10000 "};

    // The sequence starts anew from another start value every 40 runs: the
    // start-up seed, the smallest and largest words, the top bit alone, and
    // one at random.
    const std::uint32_t startValues[] = {kStartupSeed, 0, 4294967295U, 2147483648U,
                                         static_cast<std::uint32_t>(random())};
    for (int step = 0; step < 200; ++step) {
        if (step % 40 == 0) SeedRandom(startValues[step / 40]);
        RunPlan plan{};
        plan.query = static_cast<RunPlan::Query>(below(3));
        const bool listing = plan.query != RunPlan::Query::kUnlisted;
        switch (below(8)) {
        case 0:
        case 1: plan.countText = odd[below(odd.size())]; break;
        case 2:
        case 3: plan.countText = std::to_string(below(101)); break;
        case 4: plan.countText = std::to_string(listing ? below(3000) : kFirstSharedCount + below(3000000)); break;
        default: plan.countText = std::to_string(below(listing ? 3000 : 150000)); break;
        }
        plan.answerSeed = static_cast<std::uint32_t>(random());
        if (plan.query == RunPlan::Query::kPerTrial && below(4) == 0) plan.throwAtAsk = below(200);
        if (below(4) == 0) plan.failAt = below(listing ? 400 : 6);

        const RandomState start = ThreadRandomState();
        const Outcome expected = Perform(plan, reference::RunCoinExperiment);
        for (const int workers : kWorkerCounts) {
            ThreadRandomState() = start;
            const Outcome actual = Perform(plan, ProgramRun(workers));
            ASSERT_EQ(actual, expected) << "step " << step << ", start value " << startValues[step / 40]
                                        << ", count text '" << plan.countText << "', query "
                                        << static_cast<int>(plan.query) << ", fail at " << plan.failAt.value_or(-1)
                                        << ", throw at ask " << plan.throwAtAsk.value_or(-1) << ", " << workers
                                        << " workers";
        }
    }
}

TEST(DifferentialTest, AFailingWriteAfterSharedTrialsLeavesTheStraightforwardState)
{
    rtl::FormatSettings.DecimalSeparator = ",";
    const RunPlan unlisted{"3000000", RunPlan::Query::kUnlisted, 0, std::nullopt, std::nullopt};
    for (std::size_t failAt = 0; failAt < 5; ++failAt) {
        RunPlan plan = unlisted;
        plan.failAt = failAt;
        SeedRandom(kStartupSeed);
        const Outcome expected = Perform(plan, reference::RunCoinExperiment);
        ASSERT_EQ(expected.lines.size(), failAt);
        ASSERT_EQ(expected.error, "list full");
        for (const int workers : kWorkerCounts) {
            SeedRandom(kStartupSeed);
            EXPECT_EQ(Perform(plan, ProgramRun(workers)), expected) << "fail at " << failAt << ", " << workers
                                                                     << " workers";
        }
    }
}

}  // namespace
}  // namespace experiment
