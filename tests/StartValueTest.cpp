// The start value's text: what it gives, and every text it refuses.

#include "experiment/StartValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace experiment {
namespace {

TEST(StartValueTest, ParsesDecimalWordsWithBlanksAround)
{
    struct Case {
        std::string text;
        std::optional<std::uint32_t> expected;
    };
    // Spaces and tabs may surround the digits, line breaks may not. The limit applies to the
    // value, not the length: 0004294967295 passes, 4294967296 is one too many, and the twenty
    // nines would overflow even 64 bits. The text with a zero byte is built with its length 3,
    // since a plain literal would end at that byte and pass as \"4\".
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"7", 7},
        {"2147483648", 2147483648U},
        {"4294967295", kLargestStartValue},
        {"0004294967295", kLargestStartValue},
        {" 42", 42},
        {"42 ", 42},
        {"\t 42 \t", 42},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"4 2", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"$10", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"\n42", std::nullopt},
        {"42\n", std::nullopt},
        {std::string("4\0" "2", 3), std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a fullwidth digit one
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStartValue(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
}  // namespace experiment
