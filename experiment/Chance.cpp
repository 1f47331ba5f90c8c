#include "experiment/Chance.h"

#include "platform/rtl/NumberText.h"

namespace experiment {

namespace {

// The decimals of ChanceValueText.
constexpr int kValueDecimals = 4;
constexpr std::int64_t kDecimalBase = 10;

}  // namespace

std::string ChanceText(Chance c)
{
    if (c.Den == 1) return rtl::UIntToStr(static_cast<std::uint64_t>(c.Num));
    return rtl::UIntToStr(static_cast<std::uint64_t>(c.Num)) + "/" + rtl::UIntToStr(static_cast<std::uint64_t>(c.Den));
}

std::string DecimalText(std::int64_t num, std::int64_t den, int decimals, std::string_view separator)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= kDecimalBase;
    // Halves up: floor((2 num scale + den) / (2 den)).
    const std::int64_t scaled = (2 * num * scale + den) / (2 * den);
    std::string text = rtl::UIntToStr(static_cast<std::uint64_t>(scaled / scale));
    if (decimals > 0) {
        const std::string fraction = rtl::UIntToStr(static_cast<std::uint64_t>(scaled % scale));
        text += separator;
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string ChanceValueText(Chance c, std::string_view separator)
{
    return ChanceText(c) + " ≈ " + DecimalText(c.Num, c.Den, kValueDecimals, separator);
}

}  // namespace experiment
