#pragma once

#include <cstdint>

// The pseudo-random source: a 64-bit linear congruential generator
// S := S x 0x0000015A00004E35 + 1 (mod 2^64), kept as two 32-bit words.
// Each thread has its own state, starting at Low 1, High 0; every operation
// below works on the calling thread's state, takes no lock, allocates
// nothing and cannot fail.

namespace experiment {

struct RandomState {
    std::uint32_t Low = 1;   // bits 0..31 of S
    std::uint32_t High = 0;  // bits 32..63 of S

    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// The multiplier of the 32-bit step, which changes Low alone.
inline constexpr std::uint32_t kMultiplier32 = 0x015A4E35;
// The two 16-bit halves of kMultiplier32, which become the two 32-bit words
// of the 64-bit step's multiplier: each is below 2^16, which the fast count's
// steps on 32-bit words rely on.
inline constexpr std::uint32_t kMultiplierLow = kMultiplier32 & 0xFFFF;
inline constexpr std::uint32_t kMultiplierHigh = kMultiplier32 >> 16;
// The multiplier of the 64-bit step.
inline constexpr std::uint64_t kMultiplier64 = std::uint64_t{kMultiplierHigh} << 32 | kMultiplierLow;
static_assert(kMultiplierLow == 0x4E35 && kMultiplierHigh == 0x015A && kMultiplier64 == 0x0000015A00004E35);
inline constexpr std::uint32_t kIncrement = 1;
// The seed that start-up passes to SeedRandom, once.
inline constexpr std::uint32_t kStartupSeed = 1;

// The calling thread's state, for reading it or putting it back.
[[nodiscard]] RandomState& ThreadRandomState() noexcept;

// Low := seed, High := 0, then one NextRandom15 whose result is dropped.
void SeedRandom(std::uint32_t seed) noexcept;

// The 32-bit step on Low alone; returns bits 16..30 of the new Low (0..32767).
std::uint32_t NextRandom15() noexcept;

// The 64-bit step on the whole state; returns bits 32..62 of the new state
// (0..2147483647).
std::uint32_t NextRandom31() noexcept;

// n = 0: returns 0 and leaves the state alone. Otherwise one NextRandom31 r
// and the remainder of the truncating division r / n: 0..n-1 for n > 0,
// 0..|n|-1 for n < 0. No rejection of a biased range, no scaling.
std::int32_t RandomBelow(std::int32_t n) noexcept;

// The state as one 64-bit value S = High x 2^32 + Low, and back.
[[nodiscard]] constexpr std::uint64_t ToWord(RandomState s) noexcept
{
    return (std::uint64_t{s.High} << 32) | s.Low;
}
[[nodiscard]] constexpr RandomState FromWord(std::uint64_t s) noexcept
{
    return {static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(s >> 32)};
}

// One 64-bit step of S, without touching any thread's state.
[[nodiscard]] constexpr std::uint64_t Step64(std::uint64_t s) noexcept
{
    return s * kMultiplier64 + kIncrement;
}

// The map S -> S x multiplier + increment (mod 2^64) that k steps of Step64
// amount to.
struct StepMap {
    std::uint64_t multiplier = 1;
    std::uint64_t increment = 0;

    [[nodiscard]] constexpr std::uint64_t operator()(std::uint64_t s) const noexcept
    {
        return s * multiplier + increment;
    }
    friend bool operator==(const StepMap&, const StepMap&) = default;
};

// The map of `k` steps of Step64, in O(log k): the affine step is squared
// once for each bit of k and composed into the result where the bit is set
// (Brown, "Random Number Generation with Arbitrary Stride", 1994). k = 0 gives
// the identity; every k up to 2^64 - 1 is exact, all arithmetic mod 2^64.
[[nodiscard]] constexpr StepMap JumpAhead(std::uint64_t k) noexcept
{
    StepMap result;
    StepMap square{kMultiplier64, kIncrement};
    for (; k != 0; k >>= 1) {
        if ((k & 1) != 0) result = {result.multiplier * square.multiplier,
                                    result.increment * square.multiplier + square.increment};
        square = {square.multiplier * square.multiplier, (square.multiplier + 1) * square.increment};
    }
    return result;
}

// The state S after `k` steps of Step64, in O(log k), equal to k single steps.
[[nodiscard]] constexpr std::uint64_t Advance(std::uint64_t s, std::uint64_t k) noexcept
{
    return JumpAhead(k)(s);
}

// The 31-bit draw that the state S yields: bits 32..62 of S.
[[nodiscard]] constexpr std::uint32_t Draw31(std::uint64_t s) noexcept
{
    return static_cast<std::uint32_t>(s >> 32) & 0x7FFFFFFFU;
}

}  // namespace experiment
