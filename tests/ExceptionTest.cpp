/*
 * Checks three things by table: the text an error box makes of a message, the text drawn from an
 * exception in flight, and the arithmetic that decides whether a memo has room. A loop feeds the
 * rows of a table to the function under test and names the row in the failure message, so a new
 * case is one more row. The exception classes are also checked for their fixed messages, and
 * static assertions hold their inheritance at compile time.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemoCapacity.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rtl {
namespace {

// The last byte decides: above "." (46) a full stop is added, otherwise the message stays as it
// is, and an empty one stays empty. So "/" (47) and "7" (55) gain a full stop, while "-" (45), ","
// (44), "!" (33), a blank (32) and a tab (9) do not.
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

// For the program's own exceptions the message comes back whichever ForeignExceptionText is
// passed, even when it is empty. The choice matters for foreign ones: kEmpty gives "", kDescribed
// gives what(), or "unknown exception" for a thrown value such as 42 that has no what().
TEST(ExceptionTest, CurrentExceptionTextIsTheMessageOrWhatTheFrontEndMakesOfAForeignOne)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        ForeignExceptionText foreign;
        std::string expected;
    };
    const Case cases[] = {
        {"ours", [] { throw EConvertError("'x' is not a valid integer value"); }, ForeignExceptionText::kEmpty,
         "'x' is not a valid integer value"},
        {"ours, described", [] { throw EConvertError("'x' is not a valid integer value"); },
         ForeignExceptionText::kDescribed, "'x' is not a valid integer value"},
        {"a fault", [] { throw EInvalidOp(); }, ForeignExceptionText::kEmpty, "Invalid floating point operation"},
        {"silent", [] { throw EAbort("Operation aborted"); }, ForeignExceptionText::kEmpty, "Operation aborted"},
        {"empty message", [] { throw Exception(""); }, ForeignExceptionText::kDescribed, ""},
        {"ends in a full stop", [] { throw EInvalidOperation("Done."); }, ForeignExceptionText::kEmpty, "Done."},
        {"standard", [] { throw std::runtime_error("no room"); }, ForeignExceptionText::kEmpty, ""},
        {"standard, described", [] { throw std::runtime_error("no room"); }, ForeignExceptionText::kDescribed,
         "no room"},
        {"out of memory", [] { throw std::bad_alloc(); }, ForeignExceptionText::kEmpty, ""},
        {"out of memory, described", [] { throw std::bad_alloc(); }, ForeignExceptionText::kDescribed,
         std::bad_alloc().what()},
        {"no exception class at all", [] { throw 42; }, ForeignExceptionText::kEmpty, ""},
        {"no exception class at all, described", [] { throw 42; }, ForeignExceptionText::kDescribed,
         "unknown exception"},
    };
    for (const Case& c : cases) {
        // No row expects this text, so a raise that threw nothing would fail, even in the rows
        // that expect "".
        std::string text = "nothing caught";
        try {
            c.raise();
        } catch (...) {
            // The function gets no exception as an argument, so it has to be called inside the
            // handler, while the exception is still the current one.
            text = CurrentExceptionText(c.foreign);
        }
        EXPECT_EQ(text, c.expected) << "exception: " << c.name;
    }
}

TEST(ExceptionTest, ClassesCarryTheirMessages)
{
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    // Thrown as the derived class and caught by reference to the base, so the handler sees the
    // original object and its message, not a sliced copy.
    try {
        throw EInvalidOp();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// A memo may be filled exactly: 9 + 1 fits a capacity of 10, 10 + 1 does not. With kHuge the plain
// sum 1 + kHuge would wrap round to 0 and seem to fit, so the answer must not rest on that sum.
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
        // The query and the throwing check must agree on each row, so both get the same three
        // numbers.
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
// Together with the assertion before it, this makes EMathError an Exception as well, so a handler
// for Exception also takes the floating point errors.
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EAbort>);
static_assert(std::is_base_of_v<Exception, EResNotFound>);
static_assert(std::is_base_of_v<Exception, EInvalidOperation>);

}  // namespace
}  // namespace rtl
