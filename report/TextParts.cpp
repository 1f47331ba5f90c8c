/*
 * Small helpers that put together text for the reports: joining parts, filling numbered
 * placeholders, escaping markup and writing numbers, along with the frequency and its standard
 * error. They keep no state between calls.
 */
#include "report/TextParts.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"

#include <cmath>

namespace report {

namespace {

constexpr int kCoordinateDecimals = 1;
constexpr int kFrequencyDecimals = 4;

}  // namespace

void Append(std::string& out, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts) out += part;
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The index after a "{", as long as it can still name a value.
        std::size_t end = i + 1;
        std::size_t index = 0;
        // Reading digits stops once the index is past the last value, so a long row of digits
        // cannot overflow it.
        while (pattern[i] == '{' && end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
               index < values.size()) {
            index = index * 10 + static_cast<std::size_t>(pattern[end++] - '0');
        }
        // At least one digit and a closing brace are required; anything else is copied as it
        // stands. With two values, "{1}" gives the second, while "{}" and "{2}" stay in the text.
        if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < values.size()) {
            text += values.begin()[index];
            i = end;
        } else {
            text += pattern[i];
        }
    }
    return text;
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
    // The cast forces a floating-point division: 3 of 4 gives 0.75, not 0.
    return static_cast<double>(tally.SixHeads) / tally.FiveHeads;
}

double StandardError(std::int32_t fiveHeads) noexcept
{
    const double p = experiment::Value(experiment::kSixAfterFive);
    // The standard error of a proportion over fiveHeads independent throws, which must be above 0;
    // four times as many throws halve it.
    return std::sqrt(p * (1 - p) / fiveHeads);
}

std::string FrequencyText(std::int32_t part, std::int32_t whole, std::string_view decimalSeparator)
{
    return rtl::IntToStr(part) + "/" + rtl::IntToStr(whole) + " ≈ " +
           experiment::DecimalText(part, whole, kFrequencyDecimals, decimalSeparator);
}

}  // namespace report
