/*
 * Checks the conversions between numbers and text, largely by walking tables of inputs and exact
 * expected results. Failures are reported with the input that caused them, and the loops then go
 * on to the next one. Two tests sweep a wide range instead and read the written text back, exactly
 * for integers and within the precision of 15 digits for floating-point values. The decimal
 * separator is an argument of the calls that write fractions, so the tables spell it out in their
 * results.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace rtl {
namespace {

TEST(StrToIntTest, AcceptedTexts)
{
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // A hexadecimal text gives a 32-bit pattern: $80000000 is 2^31, which as a signed value is
    // -2^31, and $FFFFFFFF is -1. Leading zeros do not count towards the size, so 16 hexadecimal
    // digits still fit when the first eight are zeros.
    const Case cases[] = {
        {"0", 0},
        {" 42", 42},
        {"     7", 7},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"-5", -5},
        {"10000", 10000},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0000000000002147483647", INT32_MAX},
        {"$ff", 255},
        {"$FF", 255},
        {"0X1f", 31},
        {"0x10", 16},
        {"x10", 16},
        {"X10", 16},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"0x00000000FFFFFFFF", -1},
        {" $10", 16},
    };
    for (const Case& c : cases) {
        // An exception leaving the loop would end the test at the first bad text; caught here, it
        // counts as one failure and the other texts still run.
        try {
            EXPECT_EQ(StrToInt(c.text), c.expected) << "count text: '" << c.text << "'";
        } catch (const Exception& e) {
            ADD_FAILURE() << "count text: '" << c.text << "' raised " << e.Message();
        }
    }
}

TEST(StrToIntTest, RejectedTextsRaiseWithTheWholeText)
{
    // Blanks are accepted only in front, a sign only before decimal digits, and digits only in
    // ASCII. The limits differ by base: 2147483648 is too large in decimal, while hexadecimal
    // fails only from $100000000 on. The last text is built with its length, as a plain literal
    // would end at the zero byte.
    const std::string cases[] = {
        "",           " ",     "   ",         "10000 ",       "\t5",  "5\t",   "+",   "-",
        "--5",        "+-5",   "-+5",         "2147483648",   "-2147483649",   "99999999999",
        "4294967296", "$",     "0x",          "x",            "$100000000",    "0x1FFFFFFFF",
        "-$10",       "-0x10", "+$10",        "$-1",          "1e3",  "1.0",   "1,0", "12a",
        "10 000",     "0x 10", "$ 10",        "0b101",        "٣",    "１",    std::string("1\0", 2),
    };
    for (const std::string& text : cases) {
        try {
            const std::int32_t value = StrToInt(text);
            ADD_FAILURE() << "count text: '" << text << "' gave " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value") << "count text: '" << text << "'";
        }
    }
}

TEST(StrToIntTest, HugeTextsAreReadWhole)
{
    constexpr std::size_t kHuge = 10 << 20;  // 10 MiB
    const std::string blanks(kHuge, ' ');
    const std::string zeros(kHuge, '0');
    struct Case {
        std::string text;
        std::optional<std::int32_t> expected;  // nothing: rejected
    };
    // Overflow must be noticed while reading, not from the final value: in 32-bit arithmetic that
    // wraps, a 1 followed by 32 or more zeros ends as 0, since 10^32 is a multiple of 2^32, and a
    // long row of F ends as -1. Both would look like valid results.
    const Case cases[] = {
        {blanks + "5", 5},
        {zeros + "7", 7},
        {"-" + zeros + "2147483648", INT32_MIN},
        {"$" + zeros + "1", 1},
        {std::string(kHuge, '9'), std::nullopt},
        {"1" + zeros, std::nullopt},
        {blanks, std::nullopt},
        {zeros + " ", std::nullopt},
        {"$" + std::string(kHuge, 'F'), std::nullopt},
        {std::string(kHuge, 'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        // Only the start and the size are shown, to keep megabytes of text out of a failure
        // message.
        const std::string shown = c.text.substr(0, 8) + "... (" + std::to_string(c.text.size()) + " bytes)";
        try {
            const std::int32_t value = StrToInt(c.text);
            EXPECT_EQ(std::optional(value), c.expected) << "count text: " << shown;
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.expected.has_value()) << "count text: " << shown;
            // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both huge strings when
            // they differ.
            EXPECT_TRUE(e.Message() == "'" + c.text + "' is not a valid integer value") << "count text: " << shown;
        }
    }
}

TEST(IntToStrTest, WritesPlainDecimal)
{
    struct Case {
        std::int32_t value;
        std::string expected;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {-5, "-5"}, {10000, "10000"},
                          {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(IntToStr(c.value), c.expected) << "value " << c.value;
}

TEST(IntToStrTest, RoundTripsThroughStrToInt)
{
    // The counter has 64 bits because the last step goes past INT32_MAX, which would overflow a
    // 32-bit one. The step ends in 1, so the last decimal digit changes from each value to the
    // next, over about 65,550 values.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521) {
        const auto value = static_cast<std::int32_t>(v);
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
    }
}

TEST(UIntToStrTest, WritesPlainDecimal)
{
    struct Case {
        std::uint64_t value;
        std::string expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {2147483648, "2147483648"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIntToStr(c.value), c.expected) << "value: " << c.value;
}

TEST(ScaledToStrTest, WritesTheWholePartAndEveryDecimal)
{
    struct Case {
        std::uint64_t scaled;
        int decimals;
        std::string expected;
    };
    // The value is scaled / 10^decimals: 12345 with 2 decimals is 123 with remainder 45. 19 is the
    // largest count whose power of ten fits in 64 bits; there the maximum splits into 1 and
    // 8446744073709551615.
    const Case cases[] = {
        {0, 0, "0"},
        {3, 0, "3"},                   // no separator without decimals
        {0, 4, "0,0000"},
        {500, 4, "0,0500"},            // the fraction padded with leading zeros
        {12345, 2, "123,45"},
        {1, 19, "0,0000000000000000001"},
        {~std::uint64_t{0}, 0, "18446744073709551615"},
        {~std::uint64_t{0}, 19, "1,8446744073709551615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledToStr(c.scaled, c.decimals, ","), c.expected) << "scaled " << c.scaled << ", " << c.decimals
                                                                      << " decimals";
    }
    // The separator is a string and not a char, since this one takes two bytes in UTF-8.
    EXPECT_EQ(ScaledToStr(25, 2, "٫"), "0٫25");
    static_assert(PowerOfTen(0) == 1 && PowerOfTen(4) == 10000 && PowerOfTen(19) == 10000000000000000000U);
}

TEST(FixedToStrTest, WritesEveryDecimalRoundedHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    // 2.5 is exact in binary and therefore a true tie, which rounding half to even would turn into
    // 2. For the carry, 0.999996 x 10^5 is 99999.6, which rounds to 100000 and so gives 1,00000.
    const Case cases[] = {
        {0, 0, "0"},
        {0, 4, "0,0000"},
        {2.5, 0, "3"},                  // a tie goes away from zero
        {0.05, 4, "0,0500"},            // zeros after the separator kept
        {0.00049, 4, "0,0005"},
        {0.00004, 4, "0,0000"},
        {73.0 / 82.0, 4, "0,8902"},
        {1, 2, "1,00"},
        {0.999996, 5, "1,00000"},       // rounding carries into the integer part
        {123456.789, 1, "123456,8"},
        {1e-12, 12, "0,000000000001"},
        {0.5, 15, "0,500000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedToStr(c.value, c.decimals, ","), c.expected) << "value " << c.value << ", " << c.decimals
                                                                    << " decimals";
    }
    EXPECT_EQ(FixedToStr(0.25, 2, "."), "0.25");
    EXPECT_EQ(FixedToStr(0.25, 2, "٫"), "0٫25");
}

TEST(FloatToStrTest, GeneralFormatWith15Digits)
{
    struct Case {
        long double value;
        std::string expected;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    // The 15 digits count from the first one that is not zero, so 1/1500 has three more zeros
    // after the separator. The exponent form starts at 1E15, one above the largest integer of 15
    // digits, and is also used for 0.00005 but not yet for 0.0001. Negative zero and the smallest
    // denormals are written as a plain 0, and a NaN loses its sign.
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {std::numeric_limits<long double>::denorm_min(), "0"},
        {-std::numeric_limits<long double>::denorm_min(), "0"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {1.0L, "1"},
        {1200.0L, "1200"},
        {12.5L, "12,5"},
        {-12.5L, "-12,5"},
        {0.5L, "0,5"},
        {0.0001L, "0,0001"},
        {0.00005L, "5E-5"},
        {1.0L / 1500, "0,000666666666666667"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {1.0L / 15, "0,0666666666666667"},
        {1184.0L / 1323, "0,894935752078609"},
        {1159.0L / 1297, "0,893600616808019"},
        {122.0L / 136, "0,897058823529412"},
        {58589.0L / 65536, "0,893997192382813"},  // a tie at the 16th digit rounds up
        {1e15L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {9999999999999995.0L, "1E16"},  // the carry runs through every digit
        {0.99999999999999995L, "1"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {1.5e-7L, "1,5E-7"},
        {-2.5e-300L, "-2,5E-300"},
        {std::numeric_limits<long double>::max(), "1,18973149535723E4932"},
        {std::numeric_limits<long double>::min(), "3,36210314311209E-4932"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value, ","), c.expected) << "value " << c.value;
}

#if defined(__i386__) || defined(__x86_64__)
// Encodings of the x87 format that no arithmetic produces. The unit reads a
// pseudo-denormal (exponent field 0, integer bit set) as significand x
// 2^-16445, a normal value, and takes an unnormal, pseudo-infinity or
// pseudo-NaN (integer bit clear, exponent field not 0) for an invalid operand.
TEST(FloatToStrTest, NonCanonicalEncodingsAreWrittenAsTheUnitReadsThem)
{
    struct Case {
        std::uint16_t signAndExponent;
        std::uint64_t significand;
        std::string expected;
    };
    // The top bit of the first field is the sign, the other 15 are the exponent. In the third case
    // the significand is just under 2^64, so the value is close to -2^-16381, twice the smallest
    // normal value.
    const Case cases[] = {
        {0x0000, 0x8000000000000000U, "3,36210314311209E-4932"},  // 2^-16382, the smallest normal value
        {0x0000, 0x9C05313100003100U, "4,09809593751143E-4932"},
        {0x8000, 0xFFFFFFFFFFFFFFFFU, "-6,72420628622419E-4932"},
        {0x3FFF, 0x4000000000000000U, "NAN"},  // unnormal
        {0x7FFF, 0x0000000000000000U, "NAN"},  // pseudo-infinity
        {0xFFFF, 0x4000000000000000U, "NAN"},  // pseudo-NaN
    };
    for (const Case& c : cases) {
        // On x86 the significand fills the first eight bytes, low byte first, and sign and
        // exponent the next two. The rest is padding, zeroed here.
        unsigned char bytes[sizeof(long double)]{};
        std::memcpy(bytes, &c.significand, sizeof c.significand);
        std::memcpy(bytes + sizeof c.significand, &c.signAndExponent, sizeof c.signAndExponent);
        long double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        EXPECT_EQ(FloatToStr(value, ","), c.expected)
            << std::hex << "encoding 0x" << c.signAndExponent << " 0x" << c.significand;
    }
}
#endif

TEST(FloatToStrTest, UsesTheGivenSeparator)
{
    EXPECT_EQ(FloatToStr(1184.0L / 1323, "."), "0.894935752078609");
    EXPECT_EQ(FloatToStr(12.5L, "٫"), "12٫5");
}

TEST(FloatToStrTest, ReadsBackAt15Digits)
{
    // Rounding to 15 digits changes a value by at most half a unit in the last digit, which is
    // 5e-15 of it when the digits start with 1,0. The range stays clear of the denormals, where a
    // text of 0 would make the relative error 1. Should the last product overflow to infinity, the
    // loop still ends. strtold takes the locale's decimal point, a period in the "C" locale.
    for (long double v = 1e-4930L; v < 1e4930L; v *= 1.37e7L) {
        const long double back = std::strtold(FloatToStr(v, ".").c_str(), nullptr);
        EXPECT_LE(std::fabs(back - v) / v, 5e-15L) << "value " << v;
    }
}

}  // namespace
}  // namespace rtl
