// The csv report on a stream of its own: its header, the record of a run,
// and the quoting of fields that hold a separator, a quote or a line break.

#include "CapturedStream.h"
#include "cli/CsvReport.h"
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace cli {
namespace {

const std::string kHeader = "count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error,seed\n";

TEST(CsvReportTest, RecordsOfRuns)
{
    struct Case {
        std::string countText;
        bool succeeds;
        std::string record;
        std::uint32_t startValue = experiment::kStartupSeed;
    };
    const Case cases[] = {
        {"10000", true, "10000,1323,1184,1038,146,0.894935752078609,,1\n"},
        {"$10", true, "16,2,2,2,0,1,,1\n"},
        {"-5", false, "-5,0,0,0,0,,Invalid floating point operation.,1\n"},
        {"abc", false, "abc,,,,,,'abc' is not a valid integer value.,1\n"},
        {"", false, ",,,,,,'' is not a valid integer value.,1\n"},
        // Quoted, quotes doubled: a comma, a quote, a CR, an LF, CR LF.
        {"1,0", false, "\"1,0\",,,,,,\"'1,0' is not a valid integer value.\",1\n"},
        {"say \"10\"", false, "\"say \"\"10\"\"\",,,,,,\"'say \"\"10\"\"' is not a valid integer value.\",1\n"},
        {"\"", false, "\"\"\"\",,,,,,\"'\"\"' is not a valid integer value.\",1\n"},
        {"a\rb", false, "\"a\rb\",,,,,,\"'a\rb' is not a valid integer value.\",1\n"},
        {"a\nb", false, "\"a\nb\",,,,,,\"'a\nb' is not a valid integer value.\",1\n"},
        {"a\r\nb", false, "\"a\r\nb\",,,,,,\"'a\r\nb' is not a valid integer value.\",1\n"},
        // Not quoted: what only looks special.
        {"\t5\x01\x7F", false, "\t5\x01\x7F,,,,,,'\t5\x01\x7F' is not a valid integer value.,1\n"},
        {"a;b c'd\\e", false, "a;b c'd\\e,,,,,,'a;b c'd\\e' is not a valid integer value.,1\n"},
        // UTF-8 throughout: a byte that is none becomes U+FFFD.
        {"M\xC3\xBCnze", false, "M\xC3\xBCnze,,,,,,'M\xC3\xBCnze' is not a valid integer value.,1\n"},
        {"10\xC3", false, "10\xEF\xBF\xBD,,,,,,'10\xEF\xBF\xBD' is not a valid integer value.,1\n"},
        // Another sequence, named in the last field.
        {"10000", true, "10000,1260,1127,984,143,0.894444444444444,,0\n", 0},
        {"10000", true, "10000,1279,1133,985,148,0.885848318999218,,4294967295\n", 4294967295U},
        {"\xFF,", false, "\"\xEF\xBF\xBD,\",,,,,,\"'\xEF\xBF\xBD,' is not a valid integer value.\",1\n"},
    };
    // Each run asks for its trials to be listed, which csv never does.
    for (const Case& c : cases) {
        experiment::SeedRandom(c.startValue);
        const CapturedStream out;
        CsvReport report(out.Get(), 1, c.startValue);
        EXPECT_EQ(report.Run(c.countText, true), c.succeeds) << "count text: " << c.countText;
        ASSERT_TRUE(report.Flush());
        EXPECT_EQ(out.Text(), kHeader + c.record) << "count text: " << c.countText;
    }
}

}  // namespace
}  // namespace cli
