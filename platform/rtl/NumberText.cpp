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
    int pointPosition = exponent + 1;  // X of 0.d1d2.. x 10^X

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
    if (std::signbit(value)) text += '-';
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

}  // namespace rtl
