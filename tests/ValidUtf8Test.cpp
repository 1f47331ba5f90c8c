// The repair of byte sequences that are no UTF-8: well-formed text kept byte
// for byte, each maximal ill-formed part one U+FFFD.

#include "platform/rtl/ValidUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rtl {
namespace {

// Writes bytes as \xHH, so that a failure shows what went in.
std::string Shown(const std::string& bytes)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        shown += "\\x";
        shown += kHex[b >> 4];
        shown += kHex[b & 0xF];
    }
    return shown;
}

TEST(ValidUtf8Test, KeepsWellFormedTextAndReplacesEachIllFormedPart)
{
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        // Well-formed, kept: control characters, and the first and last
        // code point of each length and around the surrogates.
        {"", ""},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x01\t\n\r\x1F\x7F", "\x01\t\n\r\x1F\x7F"},
        {"\xC2\x80 \xDF\xBF", "\xC2\x80 \xDF\xBF"},
        {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF", "\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF"},
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"},
        {"M\xC3\xBCnze \xF0\x9F\xAA\x99", "M\xC3\xBCnze \xF0\x9F\xAA\x99"},
        {"\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xA8\xE2\x80\xA9"},
        // A stray continuation byte, each one replaced.
        {"\x80", r},
        {"\x80\xBF", r + r},
        {"a\xBF" "b", "a" + r + "b"},
        {"\xC3\xBC\xBC", "\xC3\xBC" + r},
        // Overlong forms: the lead byte alone is a part, and so is each
        // continuation byte after it.
        {"\xC0\xAF", r + r},
        {"\xC1\xBF", r + r},
        {"\xE0\x80\xAF", r + r + r},
        {"\xE0\x9F\xBF", r + r + r},
        {"\xF0\x80\x80\xAF", r + r + r + r},
        {"\xF0\x8F\xBF\xBF", r + r + r + r},
        // Surrogates.
        {"\xED\xA0\x80", r + r + r},
        {"\xED\xBF\xBF", r + r + r},
        // Beyond U+10FFFF, and bytes that start no sequence at all.
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xF5\x80\x80\x80", r + r + r + r},
        {"\xF8\x88\x80\x80\x80", r + r + r + r + r},
        {"\xFE\xFF", r + r},
        // Truncated: what there is of a sequence is one part, whatever follows.
        {"10\xC3", "10" + r},
        {"\xE2\x82", r},
        {"\xE2\x82x", r + "x"},
        {"\xF0\x9F\xAA", r},
        {"\xF0\x9F\xAA\xC3\xBC", r + "\xC3\xBC"},
        {"\xF0\x9F\xE2\x82\xAC", r + "\xE2\x82\xAC"},
        {"\xFF", r},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.bytes), c.expected) << "bytes: " << Shown(c.bytes);
}

}  // namespace
}  // namespace rtl
