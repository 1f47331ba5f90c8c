#include "platform/rtl/Exception.h"
#include "platform/rtl/MemoCapacity.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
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

TEST(MemoCapacityTest, TakesWhatFitsAndRefusesTheRest)
{
    constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
    struct Case {
        std::size_t characters;
        std::size_t added;
        std::size_t capacity;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, 0, true},
        {0, 10, 10, true},
        {0, 11, 10, false},
        {9, 1, 10, true},
        {10, 0, 10, true},
        {10, 1, 10, false},
        {11, 0, 10, false},  // a memo beyond its capacity takes nothing more
        {1, kHuge, kHuge, false},  // no overflow of characters + added
        {kHuge, 1, kHuge, false},
        {kMemoCapacity - 1, 1, kMemoCapacity, true},
        {kMemoCapacity, 1, kMemoCapacity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "characters " << c.characters << ", added " << c.added << ", capacity "
                                        << c.capacity);
        EXPECT_EQ(MemoHasRoom(c.characters, c.added, c.capacity), c.fits);
        if (c.fits) {
            EXPECT_NO_THROW(CheckMemoRoom(c.characters, c.added, c.capacity));
            continue;
        }
        try {
            CheckMemoRoom(c.characters, c.added, c.capacity);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Text exceeds memo capacity");
        }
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
