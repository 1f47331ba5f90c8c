#include "cli/JobCount.h"
#include "experiment/ParallelTrialCounter.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {
namespace {

TEST(JobCountTest, ParsesWholeNumbersInRange)
{
    struct Case {
        std::string_view text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"1", 1},          {"2", 2},           {"007", 7},        {"256", 256},        {"0", std::nullopt},
        {"257", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"", std::nullopt},    {"0x10", std::nullopt}, {"1e2", std::nullopt}, {"4294967297", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseJobCount(c.text), c.expected) << "value: '" << c.text << "'";
    static_assert(experiment::kMostWorkers == 256, "the cases above name the largest count");
}

TEST(JobCountTest, TheDefaultIsTheProcessorsTheAffinityMaskAllows)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(DefaultJobCount(), CPU_COUNT(&saved));

    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(DefaultJobCount(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

}  // namespace
}  // namespace cli
