// Fuzzes the count parse with arbitrary bytes. For every text StrToInt either
// returns a value or raises EConvertError whose message holds the text
// unchanged; it accepts exactly the texts that a plain reference reading built
// on std::from_chars accepts, with the same value; and the integer text of an
// accepted value is canonical and parses back to that value.

#include "fuzz/Require.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr int kHexBase = 16;
constexpr std::uint32_t kLargestPositive = 2147483647U;
constexpr std::array<std::string_view, 5> kHexPrefixes{"0x", "0X", "$", "x", "X"};

// The whole of `digits` as an unsigned 32-bit number in `base`; nothing when
// it is empty, holds anything but digits of that base, or needs more than 32
// bits. std::from_chars takes no sign and no prefix for an unsigned type.
std::optional<std::uint32_t> WholeNumber(std::string_view digits, int base)
{
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// The count syntax read in the plainest way: blanks, then a hexadecimal
// prefix and 32 bits of two's complement, or an optional sign and a decimal
// magnitude within the signed 32-bit range.
std::optional<std::int32_t> ReferenceParse(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(start);
    for (const std::string_view prefix : kHexPrefixes) {
        if (!rest.starts_with(prefix)) continue;
        const auto bits = WholeNumber(rest.substr(prefix.size()), kHexBase);
        if (!bits) return std::nullopt;
        return std::bit_cast<std::int32_t>(*bits);
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);
    const auto magnitude = WholeNumber(rest, 10);
    if (!magnitude || *magnitude > kLargestPositive + (negative ? 1U : 0U)) return std::nullopt;
    const auto wide = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -wide : wide);
}

// "0", or an optional "-" and digits without a leading zero.
bool IsCanonicalIntegerText(std::string_view text)
{
    if (text == "0") return true;
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.front() != '0' &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceParse(text);
    try {
        const std::int32_t value = rtl::StrToInt(text);
        fuzz::Require(expected.has_value(), "accepted a text that is no integer");
        fuzz::Require(*expected == value, "read another value than the reference");
        const std::string written = rtl::IntToStr(value);
        fuzz::Require(IsCanonicalIntegerText(written), "integer text is not canonical");
        fuzz::Require(rtl::StrToInt(written) == value, "integer text does not parse back");
    } catch (const rtl::EConvertError& e) {
        fuzz::Require(!expected.has_value(), "rejected an integer text");
        fuzz::Require(e.Message() == "'" + std::string(text) + "' is not a valid integer value",
                      "the message does not hold the text unchanged");
    }
    return 0;
}
