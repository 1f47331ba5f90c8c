#include "platform/rtl/NumberText.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rtl {

namespace {

constexpr char kBlank = ' ';
constexpr int kHexBits = 32;
constexpr int kBitsPerHexDigit = 4;
constexpr std::uint32_t kLargestPositive = std::numeric_limits<std::int32_t>::max();
// The magnitude of the smallest value, which has no positive counterpart.
constexpr std::uint32_t kLargestNegativeMagnitude = kLargestPositive + 1U;

// The intermediate rounding keeps 18 significant digits; the text keeps 15.
constexpr int kExactDigits = 18;
constexpr int kShownDigits = 15;
constexpr char kRoundUpDigit = '5';
// Fixed notation covers the decimal exponents X (value = 0.d1d2.. x 10^X)
// from -3 to 15; outside it the text is scientific.
constexpr int kSmallestFixedExponent = -3;
constexpr int kLargestFixedExponent = 15;

[[noreturn]] void RaiseNotAnInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

// Value of a hex digit, or -1 for any other character.
int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of `s`, 0 when there is none.
std::size_t HexPrefixLength(std::string_view s) noexcept
{
    if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) return 1;
    if (s.starts_with("0x") || s.starts_with("0X")) return 2;
    return 0;
}

bool ParseHex(std::string_view digits, std::int32_t& value) noexcept
{
    if (digits.empty()) return false;
    std::uint32_t result = 0;
    int significantBits = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return false;
        if (result != 0) significantBits += kBitsPerHexDigit;
        else if (digit != 0) significantBits = std::bit_width(static_cast<unsigned>(digit));
        if (significantBits > kHexBits) return false;
        result = (result << kBitsPerHexDigit) | static_cast<std::uint32_t>(digit);
    }
    value = static_cast<std::int32_t>(result);
    return true;
}

bool ParseDecimal(std::string_view s, std::int32_t& value) noexcept
{
    const bool negative = s.starts_with('-');
    if (negative || s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    const std::uint32_t limit = negative ? kLargestNegativeMagnitude : kLargestPositive;
    std::uint32_t magnitude = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // Negating in the unsigned domain keeps the smallest value exact.
    value = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
    return true;
}

// The general-format text of a value from its exact rounding to 18
// significant digits, `digits` (the first not "0"), with X = `pointPosition`
// for which the value is 0.d1d2..d18 x 10^X; "-" first when `negative`.
std::string GeneralText(bool negative, std::array<char, kExactDigits> digits, int pointPosition,
                        std::string_view decimalSeparator)
{
    // Round to 15 digits on the 16th alone, half up, the carry running on.
    int count = kShownDigits;
    if (digits[kShownDigits] >= kRoundUpDigit) {
        int i = kShownDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            count = 1;
            ++pointPosition;
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;
    const std::string_view kept(digits.data(), count);

    std::string text;
    if (negative) text += '-';
    if (pointPosition >= kSmallestFixedExponent && pointPosition <= kLargestFixedExponent) {
        if (pointPosition >= 1) {
            const auto whole = static_cast<std::size_t>(pointPosition);
            text += kept.substr(0, whole);
            if (kept.size() < whole) text.append(whole - kept.size(), '0');
            if (kept.size() > whole) {
                text += decimalSeparator;
                text += kept.substr(whole);
            }
        } else {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-pointPosition), '0');
            text += kept;
        }
    } else {
        text += kept.front();
        if (kept.size() > 1) {
            text += decimalSeparator;
            text += kept.substr(1);
        }
        text += 'E';
        text += IntToStr(pointPosition - 1);
    }
    return text;
}

// Integer arithmetic for the extended quotient of two 32-bit integers: 128
// bits hold a dividend scaled by up to 2^95 and a significand times 5^27.
__extension__ typedef unsigned __int128 UInt128;

constexpr int kSignificandBits = 64;  // of the extended format, the top one set
constexpr UInt128 kTopBit = UInt128{1} << (kSignificandBits - 1);

// A positive extended value: significand x 2^-scale, the significand's top
// bit set.
struct Extended {
    std::uint64_t significand = 0;
    int scale = 0;
};

std::uint32_t Magnitude(std::int32_t value) noexcept
{
    // Negating in the unsigned domain keeps the smallest value exact.
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0U - bits : bits;
}

// dividend / divisor, both 1..2^31, divided as the x87 unit divides two
// exactly converted integers in extended precision: one division with a
// 64-bit significand, rounded to nearest, ties to even.
Extended Divide(std::uint32_t dividend, std::uint32_t divisor) noexcept
{
    // With d the difference of the bit widths, dividend / divisor lies in
    // (2^(d-1), 2^(d+1)); scaled by 2^(63-d) it lies in (2^62, 2^64), and
    // scaled once more if needed in [2^63, 2^64). The dividend, shifted by
    // at most 96 - its bit width, stays below 2^96.
    int scale = kSignificandBits - 1 -
                (static_cast<int>(std::bit_width(dividend)) - static_cast<int>(std::bit_width(divisor)));
    UInt128 scaled = static_cast<UInt128>(dividend) << scale;
    if (scaled / divisor < kTopBit) {
        ++scale;
        scaled <<= 1;
    }
    UInt128 quotient = scaled / divisor;
    const UInt128 twiceRest = scaled % divisor * 2;
    if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0)) ++quotient;
    // 2^64 - 1 rounded up is 2^64, whose significand is the top bit one place lower.
    if (quotient >> kSignificandBits != 0) {
        quotient >>= 1;
        --scale;
    }
    return {static_cast<std::uint64_t>(quotient), scale};
}

// An 18-digit number lies in [10^17, 10^18).
constexpr std::uint64_t kSmallest18Digits = 100'000'000'000'000'000U;
constexpr std::uint64_t kPast18Digits = 10 * kSmallest18Digits;
// The smallest quotient, 2^-31, times 10^27 is at least 10^17, as
// 10^10 = 5^10 x 2^10 >= 2^31; every larger one needs at most 10^27 too.
constexpr int kLargestPower = 27;
constexpr auto kPowersOfFive = [] {
    std::array<UInt128, kLargestPower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();
constexpr int kDigitsOf2To31 = kLargestPower - (kExactDigits - 1);
static_assert((kPowersOfFive[kDigitsOf2To31] << kDigitsOf2To31) >= (UInt128{1} << 31));
// A significand times 5^27 stays below 2^128.
static_assert(kPowersOfFive[kLargestPower] < UInt128{1} << (128 - kSignificandBits));

// value x 10^power = significand x 5^power x 2^-(scale - power), its whole
// part and the remaining fraction's numerator over 2^(scale - power). For
// quotients of 32-bit integers and powers up to 10^27, scale - power is at
// least 5 (2^31 x 10^27), and above 20 at the power that gives 18 digits.
struct Scaled {
    UInt128 whole;
    UInt128 rest;
    int shift;
};

Scaled Scale(Extended value, int power) noexcept
{
    const UInt128 product = value.significand * kPowersOfFive[static_cast<std::size_t>(power)];
    const int shift = value.scale - power;
    return {product >> shift, product & ((UInt128{1} << shift) - 1), shift};
}

// Significant digits and X as GeneralText takes them.
struct ExactDigits {
    std::array<char, kExactDigits> digits{};
    int pointPosition = 0;
};

// The exact rounding of an extended quotient of two 32-bit integers to 18
// significant digits, ties to even.
ExactDigits RoundTo18Digits(Extended value) noexcept
{
    // The first power from 10^27 down that leaves fewer than 19 digits leaves
    // 18; every quotient below 2^32 < 10^10 is found by 10^8.
    int power = kLargestPower;
    while (Scale(value, power).whole >= kPast18Digits) --power;
    const Scaled scaled = Scale(value, power);
    auto digits = static_cast<std::uint64_t>(scaled.whole);
    const UInt128 half = UInt128{1} << (scaled.shift - 1);
    if (scaled.rest > half || (scaled.rest == half && digits % 2 != 0)) ++digits;
    if (digits == kPast18Digits) {
        digits = kSmallest18Digits;
        --power;
    }
    ExactDigits exact;
    exact.pointPosition = kExactDigits - power;
    std::to_chars(exact.digits.data(), exact.digits.data() + exact.digits.size(), digits);
    return exact;
}

}  // namespace

std::int32_t StrToInt(std::string_view text)
{
    std::string_view rest = text;
    rest.remove_prefix(std::min(rest.find_first_not_of(kBlank), rest.size()));
    std::int32_t value = 0;
    const std::size_t prefix = HexPrefixLength(rest);
    const bool ok = prefix != 0 ? ParseHex(rest.substr(prefix), value) : ParseDecimal(rest, value);
    if (!ok) RaiseNotAnInteger(text);
    return value;
}

std::string IntToStr(std::int32_t value)
{
    // digits10 + 1 digits hold every value, and one more character its sign.
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string UIntToStr(std::uint64_t value)
{
    // digits10 + 1 digits hold every value.
    std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string ScaledToStr(std::uint64_t scaled, int decimals, std::string_view decimalSeparator)
{
    const std::uint64_t scale = PowerOfTen(decimals);
    std::string text = UIntToStr(scaled / scale);
    if (decimals > 0) {
        const std::string fraction = UIntToStr(scaled % scale);
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string FixedToStr(double value, int decimals, std::string_view decimalSeparator)
{
    const auto scale = static_cast<double>(PowerOfTen(decimals));
    return ScaledToStr(static_cast<std::uint64_t>(std::llround(value * scale)), decimals, decimalSeparator);
}

std::string FloatToStr(long double value, std::string_view decimalSeparator)
{
    // Adding zero passes the value through the floating-point unit, which
    // writes a pseudo-denormal (an x87 encoding with exponent field 0 and the
    // integer bit set, never produced by arithmetic) as the normal value it
    // computes with; the C library's decimal conversion would misread its
    // bits. Every other value passes unchanged but -0, which becomes 0 and is
    // written "0" all the same.
    value += 0.0L;
    switch (std::fpclassify(value)) {
    case FP_NAN: return "NAN";
    case FP_INFINITE: return std::signbit(value) ? "-INF" : "INF";
    case FP_ZERO:
    case FP_SUBNORMAL: return "0";
    default: break;
    }

    // Exactly rounded to 18 significant digits: "d.ddddddddddddddddde±N".
    std::array<char, 64> exact{};
#if defined(__cpp_lib_to_chars)
    const char* const end = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                          std::chars_format::scientific, kExactDigits - 1)
                                .ptr;
#else
    // A standard library without floating-point to_chars (the WebAssembly
    // one): the C library's conversion, exact as well; nothing there ever
    // sets a locale, so its point is ".".
    const int length = std::snprintf(exact.data(), exact.size(), "%.*Le", kExactDigits - 1, std::fabs(value));
    const char* const end = exact.data() + length;
#endif
    std::array<char, kExactDigits> digits{};
    digits[0] = exact[0];
    std::copy_n(exact.data() + 2, kExactDigits - 1, digits.begin() + 1);
    int exponent = 0;
    const char* exponentText = exact.data() + 2 + (kExactDigits - 1) + 1;  // after the "e"
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, exponent);
    return GeneralText(std::signbit(value), digits, exponent + 1, decimalSeparator);
}

std::string QuotientToStr(std::int32_t dividend, std::int32_t divisor, std::string_view decimalSeparator)
{
    if (divisor == 0) return dividend == 0 ? "NAN" : dividend < 0 ? "-INF" : "INF";
    if (dividend == 0) return "0";
    const ExactDigits exact = RoundTo18Digits(Divide(Magnitude(dividend), Magnitude(divisor)));
    return GeneralText((dividend < 0) != (divisor < 0), exact.digits, exact.pointPosition, decimalSeparator);
}

}  // namespace rtl
