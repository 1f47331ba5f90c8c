/*
 * Checks the parsing of job counts and the default count, which must equal the number of
 * processors in the affinity mask. The mask helpers have the same signatures on both platforms, so
 * the test itself needs no conditional code. It narrows the mask for real and has to restore it
 * for whatever runs later.
 */
#include "cli/JobCount.h"
#include "experiment/bulk/BulkCount.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// The process's affinity mask, read and set the system's way.
#if defined(_WIN32)
using Mask = DWORD_PTR;
bool ReadMask(Mask& mask)
{
    Mask system = 0;
    return GetProcessAffinityMask(GetCurrentProcess(), &mask, &system) != 0;
}
bool WriteMask(const Mask& mask) { return SetProcessAffinityMask(GetCurrentProcess(), mask) != 0; }
int Processors(const Mask& mask) { return std::popcount(static_cast<std::uint64_t>(mask)); }
// Keeps the lowest set bit: for 1100 in binary, ~mask + 1 ends in 0100, and the AND leaves 0100.
Mask FirstProcessorOf(const Mask& mask) { return mask & (~mask + 1); }
#else
using Mask = cpu_set_t;
bool ReadMask(Mask& mask) { return sched_getaffinity(0, sizeof mask, &mask) == 0; }
bool WriteMask(const Mask& mask) { return sched_setaffinity(0, sizeof mask, &mask) == 0; }
int Processors(const Mask& mask) { return CPU_COUNT(&mask); }
Mask FirstProcessorOf(const Mask& mask)
{
    // The mask must hold at least one processor, as only a set bit ends the search.
    int first = 0;
    while (!CPU_ISSET(first, &mask)) ++first;
    Mask one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    return one;
}
#endif

TEST(JobCountTest, ParsesWholeNumbersInRange)
{
    struct Case {
        std::string_view text;
        std::optional<int> expected;
    };
    // 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits; the last value exceeds even 64
    // bits.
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
    Mask saved;
    ASSERT_TRUE(ReadMask(saved));
    EXPECT_EQ(DefaultJobCount(), Processors(saved));

    ASSERT_TRUE(WriteMask(FirstProcessorOf(saved)));
    // EXPECT, not ASSERT, so that a wrong count still reaches the restoring call below.
    EXPECT_EQ(DefaultJobCount(), 1);
    ASSERT_TRUE(WriteMask(saved));
}

}  // namespace
}  // namespace cli
