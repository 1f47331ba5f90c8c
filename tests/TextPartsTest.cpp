// The parts that the texts of a run are composed of: patterns filled with
// their values.

#include "report/TextParts.h"

#include <gtest/gtest.h>

#include <string>

namespace report {
namespace {

TEST(TextPartsTest, FilledPutsEachValueWhereItsIndexStandsAndLeavesOtherBracesAsTheyAre)
{
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // Eleven values, so that an index of two digits names one.
    const Case cases[] = {
        {"", ""},
        {"Warum {0}?", "Warum zero?"},
        {"{1}/{0} ≈ {1}", "one/zero ≈ one"},
        {"{9}{10}", "nineten"},
        {"{11}", "{11}"},
        {"{100000000000000000000}", "{100000000000000000000}"},
        {"{01}", "one"},
        {"{}", "{}"},
        {"{", "{"},
        {"}", "}"},
        {"{0", "{0"},
        {"{ 0}", "{ 0}"},
        {"{-1}", "{-1}"},
        {"{{0}}", "{zero}"},
        {"Häufigkeit:{2}", "Häufigkeit:two"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filled(c.pattern, {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                     "ten"}),
                  c.filled)
            << "pattern: " << c.pattern;
    }
    EXPECT_EQ(Filled("{0}", {}), "{0}");
}

}  // namespace
}  // namespace report
