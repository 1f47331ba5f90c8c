// Fuzzes the quotient text with extended values built from the input: any
// 80-bit pattern (zeros, subnormals, infinities, NaNs and the encodings no
// arithmetic produces), values a few steps from a power of ten or from the
// extremes, values at a tie in the 16th significant digit, and quotients of
// two counts. For each, FloatToStr writes "0", "INF", "-INF" or "NAN" for the
// special values and otherwise at most 15 significant digits, in fixed
// notation exactly when 0.0001 <= |rounded value| < 1E15, and the text read
// back with strtold lies within half a unit in its 15th digit of the value.
// For a quotient of two counts, QuotientToStr's integer division writes the
// same text as FloatToStr of the extended division.

#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "platform/rtl/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Limits = std::numeric_limits<long double>;

constexpr std::string_view kSeparator = ".";
constexpr std::size_t kPatternBytes = 10;  // sign, exponent and significand of the x87 format
constexpr int kShownDigits = 15;
constexpr int kSmallestFixedExponent = -3;
constexpr int kLargestFixedExponent = 15;
// In units of the 15th digit: half a unit, plus half a unit in the 18th digit
// for the intermediate rounding, plus a margin for the roundings of strtold
// and of a division by ten (2^-64 of the value each, below 0.0001 units).
constexpr long double kTolerance = 0.5L + 0.0005L + 0.0002L;
// Decimal exponents for a number of 16 to 18 digits that reach past both
// ends of the extended range, into the subnormal values and beyond the largest.
constexpr int kTieExponents = 4970;
constexpr int kMoreTieDigits = 3;  // 0, 1 or 2 digits after the 5
// The decimal exponent of an extended value has at most four digits.
constexpr std::size_t kLongestExponent = 4;

// Where a value comes from; the first input byte chooses.
enum Source { kAnyPattern, kNearAnEdge, kNearATie, kAQuotient, kSources };
enum Edge { kLargest, kSmallestNormal, kPowerOfTen, kEdges };

long double AnyPattern(fuzz::FuzzInput& in)
{
    unsigned char raw[sizeof(long double)]{};
    for (std::size_t i = 0; i < kPatternBytes; ++i) raw[i] = in.Next();
    long double value = 0;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

// A power of ten, the largest or the smallest normal value, moved by up to
// 128 representable steps either way.
long double NearAnEdge(fuzz::FuzzInput& in)
{
    const int edge = in.Next() % kEdges;
    const int exponent = in.Next<std::int16_t>() % (Limits::max_exponent10 + 1);
    long double value = edge == kLargest ? Limits::max()
                        : edge == kSmallestNormal ? Limits::min()
                                                  : std::pow(10.0L, exponent);
    const auto steps = static_cast<std::int8_t>(in.Next());
    const long double toward = steps < 0 ? 0.0L : Limits::infinity();
    for (int i = 0; i < std::abs(steps); ++i) value = std::nextafter(value, toward);
    return value;
}

// The value nearest to d1..d15 5 followed by up to two more digits, times a
// power of ten: at or next to a tie in the 16th digit.
long double NearATie(fuzz::FuzzInput& in)
{
    std::string text = in.Next() % 2 == 0 ? "" : "-";
    text += static_cast<char>('1' + in.Next() % 9);
    for (int i = 1; i < kShownDigits; ++i) text += static_cast<char>('0' + in.Next() % 10);
    text += '5';
    for (int i = in.Next() % kMoreTieDigits; i > 0; --i) text += static_cast<char>('0' + in.Next() % 10);
    text += "e" + std::to_string(in.Next<std::int16_t>() % kTieExponents);
    return std::strtold(text.c_str(), nullptr);
}

// A finite number text split into its digits d1..dk and X, so that its value
// is 0.d1..dk x 10^X.
struct NumberParts {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
    bool scientific = false;
};

bool AllDigits(std::string_view s)
{
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads "[-]digits[.digits][E[-]digits]", in which the integer part has no
// leading zero unless it is "0" and the fraction no trailing zero. Nothing for
// any other text.
std::optional<NumberParts> Split(std::string_view text)
{
    NumberParts parts;
    parts.negative = text.starts_with('-');
    if (parts.negative) text.remove_prefix(1);
    int exponent = 0;
    if (const std::size_t e = text.find('E'); e != std::string_view::npos) {
        parts.scientific = true;
        std::string_view power = text.substr(e + 1);
        const bool negativePower = power.starts_with('-');
        if (negativePower) power.remove_prefix(1);
        if (power.empty() || power.front() == '0' || !AllDigits(power) || power.size() > kLongestExponent) {
            return std::nullopt;
        }
        exponent = std::stoi(std::string(power)) * (negativePower ? -1 : 1);
        text = text.substr(0, e);
    }
    std::string_view whole = text;
    std::string_view fraction;
    if (const std::size_t point = text.find(kSeparator); point != std::string_view::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + kSeparator.size());
        if (fraction.empty() || fraction.back() == '0') return std::nullopt;
    }
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    if (whole.size() > 1 && whole.front() == '0') return std::nullopt;
    if (parts.scientific && (whole.size() != 1 || whole == "0")) return std::nullopt;
    if (whole == "0") {
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos) return std::nullopt;
        parts.digits = fraction.substr(zeros);
        parts.pointPosition = -static_cast<int>(zeros);
    } else {
        parts.digits = std::string(whole) + std::string(fraction);
        parts.pointPosition = static_cast<int>(whole.size()) + exponent;
    }
    while (parts.digits.size() > 1 && parts.digits.back() == '0') parts.digits.pop_back();
    return parts;
}

// `text` read with strtold, and `value` moved alike: a text at the top of the
// range may round past the largest extended value, so there both are read a
// power of ten lower.
struct ReadBack {
    long double text;
    long double value;
};

ReadBack Read(const std::string& text, long double value, const NumberParts& parts)
{
    errno = 0;
    const long double back = std::strtold(text.c_str(), nullptr);
    if (errno != ERANGE || !std::isinf(back)) return {back, value};
    fuzz::Require(parts.scientific && parts.pointPosition > Limits::max_exponent10,
                  "only a text above the largest value may overflow");
    const std::string lower = text.substr(0, text.find('E') + 1) + std::to_string(parts.pointPosition - 2);
    return {std::strtold(lower.c_str(), nullptr), value / 10};
}

void CheckText(long double value)
{
    const std::string text = rtl::FloatToStr(value, kSeparator);
    if (std::isnan(value)) return fuzz::Require(text == "NAN", "NaN is not \"NAN\"");
    if (std::isinf(value)) return fuzz::Require(text == (value < 0 ? "-INF" : "INF"), "infinity text");
    if (std::fpclassify(value) != FP_NORMAL) return fuzz::Require(text == "0", "zero or subnormal is not \"0\"");

    const std::optional<NumberParts> parts = Split(text);
    fuzz::Require(parts.has_value(), "malformed number text");
    fuzz::Require(parts->negative == std::signbit(value), "sign");
    fuzz::Require(!parts->digits.empty() && parts->digits.size() <= kShownDigits && parts->digits.front() != '0',
                  "not 1 to 15 significant digits");
    const int x = parts->pointPosition;
    fuzz::Require(parts->scientific == (x < kSmallestFixedExponent || x > kLargestFixedExponent),
                  "fixed notation exactly when 0.0001 <= |v| < 1E15");

    const ReadBack back = Read(text, value, *parts);
    const long double halfUnit = kTolerance * std::pow(10.0L, x - kShownDigits - (back.value != value));
    fuzz::Require(std::fabs(back.text - back.value) <= halfUnit, "does not read back at 15 digits");
}

void CheckQuotient(fuzz::FuzzInput& in)
{
    const auto dividend = in.Next<std::int32_t>();
    const auto read = in.Next<std::int32_t>();
    const std::int32_t divisor = read == 0 ? 1 : read;
    const long double quotient = static_cast<long double>(dividend) / static_cast<long double>(divisor);
    CheckText(quotient);
#if LDBL_MANT_DIG == 64
    fuzz::Require(rtl::QuotientToStr(dividend, divisor, kSeparator) == rtl::FloatToStr(quotient, kSeparator),
                  "the integer quotient text differs from the extended division's");
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    switch (in.Next() % kSources) {
    case kAnyPattern: CheckText(AnyPattern(in)); break;
    case kNearAnEdge: CheckText(NearAnEdge(in)); break;
    case kNearATie: CheckText(NearATie(in)); break;
    default: CheckQuotient(in); break;
    }
    return 0;
}
