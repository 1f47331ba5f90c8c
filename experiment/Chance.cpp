/*
 * Writes chances as text by integer arithmetic: the fraction, its rounded decimal value, or both
 * joined. The casts to unsigned rely on numerators of 0 or more.
 */
#include "experiment/Chance.h"

#include "platform/rtl/NumberText.h"

namespace experiment {

namespace {

// The decimals of ChanceValueText.
constexpr int kValueDecimals = 4;

}  // namespace

std::string ChanceText(Chance c)
{
    if (c.Den == 1) return rtl::UIntToStr(static_cast<std::uint64_t>(c.Num));
    return rtl::UIntToStr(static_cast<std::uint64_t>(c.Num)) + "/" + rtl::UIntToStr(static_cast<std::uint64_t>(c.Den));
}

std::string DecimalText(std::int64_t num, std::int64_t den, int decimals, std::string_view separator)
{
    const auto scale = static_cast<std::int64_t>(rtl::PowerOfTen(decimals));
    // Halves up: floor((2 num scale + den) / (2 den)).
    const std::int64_t scaled = (2 * num * scale + den) / (2 * den);
    // For 73/82 at four decimals the division above is 1460082 / 164, cut to 8902 and written
    // "0,8902" with a comma as separator.
    return rtl::ScaledToStr(static_cast<std::uint64_t>(scaled), decimals, separator);
}

std::string ChanceValueText(Chance c, std::string_view separator)
{
    return ChanceText(c) + " ≈ " + DecimalText(c.Num, c.Den, kValueDecimals, separator);
}

}  // namespace experiment
