/*
 * Narrows the text to bare digits before converting, so only a whole number that fits 32 bits
 * yields a value.
 */
#include "experiment/StartValue.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace experiment {

std::optional<std::uint32_t> ParseStartValue(std::string_view text) noexcept
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    // For " 42\t" first is 1 and the last nonblank is at 2, giving length 2 + 1 - 1 = 2.
    const std::string_view digits = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // 4294967296 passes the digit check but overflows, which from_chars reports through error.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace experiment
