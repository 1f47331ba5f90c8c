#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace rtl {
namespace {

TEST(ErrorBoxTextTest, AppendsAFullStopAfterCharactersAboveIt)
{
    struct Case {
        std::string message;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"done.", "done."},
        {"what?", "what?."},  // "?" (63) lies above "."
        {"wow!", "wow!"},
        {"a-", "a-"},
        {"a,", "a,"},
        {"a/", "a/."},
        {"7", "7."},
        {"trailing blank ", "trailing blank "},
        {"tab\t", "tab\t"},
        {"Münze", "Münze."},
        {"Größe ü", "Größe ü."},  // a multi-byte character's bytes lie above 0x7F
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.expected) << "message: " << c.message;
}

TEST(ExceptionTest, ClassesCarryTheirMessages)
{
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    try {
        throw EInvalidOp();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// The classes' family, as handlers that catch a base rely on it.
static_assert(std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EAbort>);
static_assert(std::is_base_of_v<Exception, EResNotFound>);
static_assert(std::is_base_of_v<Exception, EInvalidOperation>);

}  // namespace
}  // namespace rtl
