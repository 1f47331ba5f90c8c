#pragma once

#include <cstdint>

// The seed of the tests' own random cases (std::mt19937_64): fixed, so that a
// failure can be repeated.
inline constexpr std::uint64_t kTestSeed = 20261216;
