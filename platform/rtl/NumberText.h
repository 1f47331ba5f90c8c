#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Conversions between numbers and text. None of them depends on the C
// library's locale or on the thread; the decimal separator of FloatToStr is
// an argument (FormatSettings.h holds the user's).

namespace rtl {

// Parses a count text into a signed 32-bit integer.
//
// Accepted: any number of leading blanks (code 32 only), then either
//  - decimal: at most one "+" or "-", then one or more digits "0".."9", the
//    value within -2147483648..2147483647 (never wrapped; leading zeros
//    allowed), or
//  - hexadecimal, unsigned: "$", "x", "X", "0x" or "0X", then one or more hex
//    digits of either case, the value within 32 bits (leading zeros do not
//    count), read as two's complement ("$FFFFFFFF" is -1);
// and nothing after the number, not even a blank.
//
// Raises EConvertError "'<text>' is not a valid integer value" with the whole
// text unchanged for anything else. Allocates only for that message.
[[nodiscard]] std::int32_t StrToInt(std::string_view text);

// Writes a signed 32-bit integer in plain decimal: "-" before a negative
// value, no "+", no blanks, no digit grouping, INT32_MIN included.
[[nodiscard]] std::string IntToStr(std::int32_t value);

// Writes an unsigned 64-bit count in plain decimal: no sign, no blanks, no
// digit grouping.
[[nodiscard]] std::string UIntToStr(std::uint64_t value);

// 10^n, for n from 0 to 19.
[[nodiscard]] constexpr std::uint64_t PowerOfTen(int n) noexcept
{
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// Writes the fixed-point number `scaled` / 10^decimals, `decimals` from 0 to
// 19: the whole part in plain decimal, then, with decimals, `decimalSeparator`
// and exactly `decimals` digits, padded with leading zeros ("0,0500" for 500
// and 4). Without decimals there is no separator ("3" for 3 and 0). Rounds
// nothing: the one writer of fixed decimals, whichever rule scaled the value
// (FixedToStr here, the exact decimals of experiment/Chance.h).
[[nodiscard]] std::string ScaledToStr(std::uint64_t scaled, int decimals, std::string_view decimalSeparator);

// Writes `value` (0 or more, with value x 10^decimals below 2^63) in fixed
// notation with exactly `decimals` (0..15) decimals: the value scaled by
// 10^decimals in double precision, rounded to the nearest integer with ties
// away from zero, then written by ScaledToStr ("0,0500" for 0.05 and 4, "3"
// for 2.5 and 0). For the chart's axis and explanation, which show chances
// with a fixed number of decimals; the report's own texts are FloatToStr's
// and QuotientToStr's.
[[nodiscard]] std::string FixedToStr(double value, int decimals, std::string_view decimalSeparator);

// Writes an extended-precision value in the general format with 15
// significant digits.
//
// Zero, either sign, and subnormal values give "0"; infinities "INF" and
// "-INF"; any NaN "NAN", as does every x87 encoding that the unit takes for
// one, while a pseudo-denormal is written as the normal value it stands for.
// Otherwise the magnitude is rounded exactly to 18 significant digits (ties
// to even), that result to 15 digits with a 16th digit of 5 or more rounding
// up, and trailing zeros are dropped. With the digits d1..dk and
// 0.d1..dk x 10^X the rounded value, the text is fixed notation for
// -3 <= X <= 15 ("1200", "12,5", "0,0001") and scientific otherwise ("1E15",
// "5E-5", "1,5E-7"), "-" before a negative value. `decimalSeparator` is
// written as it stands wherever a separator is needed.
[[nodiscard]] std::string FloatToStr(long double value, std::string_view decimalSeparator);

// Writes dividend / divisor as FloatToStr writes their quotient in extended
// precision: both converted exactly, then one division with a 64-bit
// significand, rounded to nearest with ties to even, as the x87 unit divides.
// Computed with integers alone, so the text is the same on every target,
// whatever its long double and floating-point settings.
//
// Accepts every pair of 32-bit integers. Zero over a non-zero divisor gives
// "0"; a zero divisor gives what the division gives with every fault masked:
// "NAN" for 0/0, "INF" or "-INF" for any other dividend. Raises nothing but
// std::bad_alloc.
[[nodiscard]] std::string QuotientToStr(std::int32_t dividend, std::int32_t divisor,
                                        std::string_view decimalSeparator);

}  // namespace rtl
