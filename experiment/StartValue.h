#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The start value from which a sequence of runs draws: the seed that
// SeedRandom takes. kStartupSeed, the default, gives the program's own start
// state; every other value starts another sequence, the same one on every
// front end.

namespace experiment {

// The largest start value: SeedRandom takes any 32-bit word.
inline constexpr std::uint32_t kLargestStartValue = 4294967295U;

// The start value that `text` gives: decimal digits only (leading zeros
// allowed, no sign), from 0 to kLargestStartValue, with blanks (spaces and
// tabs) before and after. Nothing for any other text, the empty one
// included.
[[nodiscard]] std::optional<std::uint32_t> ParseStartValue(std::string_view text) noexcept;

}  // namespace experiment
