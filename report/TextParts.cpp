#include "report/TextParts.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"

namespace report {

namespace {

constexpr int kCoordinateDecimals = 1;
constexpr int kFrequencyDecimals = 4;

}  // namespace

void Append(std::string& out, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts) out += part;
}

std::string At(double coordinate)
{
    return rtl::FixedToStr(coordinate, kCoordinateDecimals, ".");
}

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    return escaped;
}

double Frequency(const experiment::ExperimentTally& tally) noexcept
{
    return static_cast<double>(tally.SixHeads) / tally.FiveHeads;
}

std::string FrequencyText(std::int32_t part, std::int32_t whole, std::string_view decimalSeparator)
{
    return rtl::IntToStr(part) + "/" + rtl::IntToStr(whole) + " ≈ " +
           experiment::DecimalText(part, whole, kFrequencyDecimals, decimalSeparator);
}

}  // namespace report
