// The program's run against the straightforward loop: for the same start
// state, every line, every counter, every error and the state after each run
// must be the same.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "experiment/TrialCounter.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TStringList.h"
#include "reference/ReferenceRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace experiment {
namespace {

using Lines = std::vector<std::string>;

// A fixed seed, so that a failure can be repeated.
constexpr std::uint64_t kTestSeed = 20260116;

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
    std::vector<std::int32_t> counts{0, -1, -7, std::numeric_limits<std::int32_t>::min(), 1000000, 3000000, 10000000};
    for (std::int32_t n = 1; n <= 100; ++n) counts.push_back(n);
    std::uniform_int_distribution<std::int32_t> anyCount(101, 200000);
    for (int i = 0; i < 60; ++i) counts.push_back(anyCount(random));

    rtl::TStringList unused;
    for (const std::int32_t count : counts) {
        const RandomState start = FromWord(random());
        ThreadRandomState() = start;
        const ExperimentTally expected = reference::RunTrials(count, ShowTrialQuery::Fixed(false), unused);
        const RandomState expectedState = ThreadRandomState();

        for (const DrawInstructions instructions : {DrawInstructions::kFastest, DrawInstructions::kPortable}) {
            RandomState state = start;
            const auto which = instructions == DrawInstructions::kFastest ? "fastest" : "portable";
            EXPECT_EQ(CountTrials(count, state, instructions), expected) << "count " << count << ", " << which;
            EXPECT_EQ(state, expectedState) << "count " << count << ", " << which << ", from " << std::hex
                                            << start.Low << ":" << start.High;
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

Outcome Perform(const RunPlan& plan,
                void (*run)(std::string_view, const ShowTrialQuery&, rtl::TStrings&))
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

    SeedRandom(kStartupSeed);
    for (int step = 0; step < 200; ++step) {
        RunPlan plan{};
        plan.query = static_cast<RunPlan::Query>(below(3));
        const bool listing = plan.query != RunPlan::Query::kUnlisted;
        switch (below(4)) {
        case 0: plan.countText = odd[below(odd.size())]; break;
        case 1: plan.countText = std::to_string(below(101)); break;
        default: plan.countText = std::to_string(below(listing ? 3000 : 150000)); break;
        }
        plan.answerSeed = static_cast<std::uint32_t>(random());
        if (plan.query == RunPlan::Query::kPerTrial && below(4) == 0) plan.throwAtAsk = below(200);
        if (below(4) == 0) plan.failAt = below(listing ? 400 : 6);

        const RandomState start = ThreadRandomState();
        const Outcome expected = Perform(plan, reference::RunCoinExperiment);
        ThreadRandomState() = start;
        const Outcome actual = Perform(plan, RunCoinExperiment);
        ASSERT_EQ(actual, expected) << "step " << step << ", count text '" << plan.countText << "', query "
                                    << static_cast<int>(plan.query) << ", fail at " << plan.failAt.value_or(-1)
                                    << ", throw at ask " << plan.throwAtAsk.value_or(-1);
    }
}

}  // namespace
}  // namespace experiment
