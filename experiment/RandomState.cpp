/*
 * Both draw widths step one shared per-thread state, so a 15-bit draw also changes what the next
 * 31-bit draw gives.
 */
#include "experiment/RandomState.h"

namespace experiment {

namespace {
constexpr int kResult15Shift = 16;
constexpr std::uint32_t kResult15Mask = 0x7FFF;

thread_local RandomState threadState;
}  // namespace

RandomState& ThreadRandomState() noexcept { return threadState; }

void SeedRandom(std::uint32_t seed) noexcept
{
    threadState = {seed, 0};
    static_cast<void>(NextRandom15());
}

std::uint32_t NextRandom15() noexcept
{
    threadState.Low = threadState.Low * kMultiplier32 + kIncrement;
    // After SeedRandom(1) sets Low to 1, its step makes Low 0x015A4E36, and this yields 0x015A,
    // 346.
    return (threadState.Low >> kResult15Shift) & kResult15Mask;
}

std::uint32_t NextRandom31() noexcept
{
    const std::uint64_t s = Step64(ToWord(threadState));
    threadState = FromWord(s);
    return Draw31(s);
}

std::int32_t RandomBelow(std::int32_t n) noexcept
{
    // Returns before the draw, since a remainder by zero is undefined.
    if (n == 0) return 0;
    // r is at most 2^31 - 1, so r % n cannot overflow, even for INT32_MIN.
    return static_cast<std::int32_t>(NextRandom31()) % n;
}

}  // namespace experiment
