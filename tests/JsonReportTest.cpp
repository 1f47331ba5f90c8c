// The json report on a stream of its own: the object of a run, and the
// escaping of its strings.

#include "CapturedStream.h"
#include "cli/JsonReport.h"
#include "experiment/RandomState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace cli {
namespace {

// What the report writes for one run of `countText` from the state that
// `startValue` seeds.
std::string LineOf(const std::string& countText, bool show, bool succeeds,
                   std::uint32_t startValue = experiment::kStartupSeed)
{
    // Seeding afresh for each call makes a line independent of the cases before it. The report
    // gets the same value, which it writes as "seed".
    experiment::SeedRandom(startValue);
    const CapturedStream out;
    JsonReport report(out.Get(), 1, startValue);
    // EXPECT is needed here, since ASSERT works only in functions that return void.
    EXPECT_EQ(report.Run(countText, show), succeeds) << "count text: " << countText;
    // Flush comes before the text is read, so that the whole line has reached the stream.
    EXPECT_TRUE(report.Flush());
    return out.Text();
}

TEST(JsonReportTest, ObjectsOfRuns)
{
    struct Case {
        std::string countText;
        bool show;
        bool succeeds;
        std::string line;
        std::uint32_t startValue = experiment::kStartupSeed;
    };
    // The quotient is six_heads over five_heads, as in 1184 / 1323 = 0.8949, and six_heads is the
    // sum of its two parts, 1038 + 146. With no five_heads the division is 0 / 0: the run fails,
    // yet its counts are still written, with "error" in place of "quotient". "$10" is hexadecimal,
    // hence 16. Trials are listed only when shown and the count is valid, so "x" has none and "0"
    // an empty list.
    const Case cases[] = {
        {"10000", false, true,
         R"({"count_text":"10000","count":10000,"five_heads":1323,"six_heads":1184,)"
         R"("six_heads_double_headed":1038,"six_heads_normal":146,"quotient":0.894935752078609,"seed":1})"},
        {"3", true, false,
         R"({"count_text":"3","count":3,"trials":[{"number":1,"digit":9,"heads":0},)"
         R"({"number":2,"digit":6,"heads":0},{"number":3,"digit":2,"heads":1}],"five_heads":0,"six_heads":0,)"
         R"("six_heads_double_headed":0,"six_heads_normal":0,"error":"Invalid floating point operation.","seed":1})"},
        {"0", true, false,
         R"({"count_text":"0","count":0,"trials":[],"five_heads":0,"six_heads":0,"six_heads_double_headed":0,)"
         R"("six_heads_normal":0,"error":"Invalid floating point operation.","seed":1})"},
        {"$10", false, true,
         R"({"count_text":"$10","count":16,"five_heads":2,"six_heads":2,"six_heads_double_headed":2,)"
         R"("six_heads_normal":0,"quotient":1,"seed":1})"},
        {"x", true, false, R"({"count_text":"x","error":"'x' is not a valid integer value.","seed":1})"},
        // Another sequence, named in the last field.
        {"10000", false, true,
         R"({"count_text":"10000","count":10000,"five_heads":1208,"six_heads":1064,"six_heads_double_headed":916,)"
         R"("six_heads_normal":148,"quotient":0.880794701986755,"seed":7})", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOf(c.countText, c.show, c.succeeds, c.startValue), c.line + "\n") << "count text: " << c.countText;
    }
}

TEST(JsonReportTest, StringsEscapeControlCharactersAndTheLineBreaksOfJavaScript)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // The NUL needs a counted string, as a literal would give an empty one. The literal before "b"
    // is split because b is a hex digit and would join the escape \xA8. In the last case the line
    // break interrupts the sequence: the two bytes before it become one U+FFFD, the stray \xA8
    // another, and the break itself is escaped between them.
    const Case cases[] = {
        // Every control character.
        {std::string(1, '\0'), "\\u0000"}, {"\x01", "\\u0001"}, {"\x02", "\\u0002"}, {"\x03", "\\u0003"},
        {"\x04", "\\u0004"}, {"\x05", "\\u0005"}, {"\x06", "\\u0006"}, {"\x07", "\\u0007"},
        {"\x08", "\\b"},     {"\x09", "\\t"},     {"\x0A", "\\n"},     {"\x0B", "\\u000b"},
        {"\x0C", "\\f"},     {"\x0D", "\\r"},     {"\x0E", "\\u000e"}, {"\x0F", "\\u000f"},
        {"\x10", "\\u0010"}, {"\x11", "\\u0011"}, {"\x12", "\\u0012"}, {"\x13", "\\u0013"},
        {"\x14", "\\u0014"}, {"\x15", "\\u0015"}, {"\x16", "\\u0016"}, {"\x17", "\\u0017"},
        {"\x18", "\\u0018"}, {"\x19", "\\u0019"}, {"\x1A", "\\u001a"}, {"\x1B", "\\u001b"},
        {"\x1C", "\\u001c"}, {"\x1D", "\\u001d"}, {"\x1E", "\\u001e"}, {"\x1F", "\\u001f"},
        // The two that JSON names, and what it leaves alone.
        {"say \"10\"", "say \\\"10\\\""},
        {"back\\slash", "back\\\\slash"},
        {" /'\x7F~", " /'\x7F~"},
        // U+2028 and U+2029 escaped, their neighbours and NEL (U+0085) not.
        {"a\xE2\x80\xA8" "b", "a\\u2028b"},
        {"\xE2\x80\xA9\xE2\x80\xA9", "\\u2029\\u2029"},
        {"\xE2\x80\xA7\xE2\x80\xAA\xC2\x85", "\xE2\x80\xA7\xE2\x80\xAA\xC2\x85"},
        // UTF-8 throughout: an ill-formed part becomes U+FFFD, also where it
        // begins like U+2028.
        {"M\xC3\xBCnze \xF0\x9F\xAA\x99", "M\xC3\xBCnze \xF0\x9F\xAA\x99"},
        {"\xE2\x80", "\xEF\xBF\xBD"},
        {"\xE2\x80\n\xA8", "\xEF\xBF\xBD\\n\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // None of these texts is an integer, so each run fails before any trial and the text
        // appears twice, in "count_text" and inside the error message. Both places must escape it
        // alike.
        const std::string expected =
            R"({"count_text":")" + c.escaped + R"(","error":"')" + c.escaped + R"(' is not a valid integer value.","seed":1})";
        // The message shows the escaped form, since raw control characters would garble the test's
        // output.
        EXPECT_EQ(LineOf(c.text, false, false), expected + "\n") << "count text: " << c.escaped;
    }
}

}  // namespace
}  // namespace cli
