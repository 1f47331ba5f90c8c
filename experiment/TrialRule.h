#pragma once

#include <cstdint>

// The rule of one trial, as one step per draw. A trial begins at the coin
// draw, RandomBelow(kCoinCount): digit kDoubleHeadedDigit is the
// double-headed coin, which counts as six heads and ends the trial at once;
// any other digit is a normal coin. A normal coin is thrown with
// RandomBelow(kFaces) up to kThrows times and stops at the first tails. The
// trial counts for five heads when its first five throws were heads, and for
// six heads when all six were. Every path that runs trials (the listed run
// draw by draw, the bulk count through its tables) takes this step.

namespace experiment {

inline constexpr std::int32_t kCoinCount = 10;
inline constexpr std::int32_t kDoubleHeadedDigit = 0;
inline constexpr std::int32_t kFaces = 2;
inline constexpr std::int32_t kTails = 0;
inline constexpr int kThrows = 6;
inline constexpr int kFifthThrow = 5;
// The coin draw and six throws.
inline constexpr int kMostTrialDraws = 1 + kThrows;

// Where a trial stands before a draw: at its coin draw, or before throw k
// (1..kThrows) of a normal coin, after k - 1 heads.
using TrialPhase = std::uint8_t;
inline constexpr TrialPhase kCoinDraw = 0;
inline constexpr TrialPhase kLastThrow = kThrows;

// What one draw does to the trial.
struct TrialStep {
    TrialPhase next = kCoinDraw;  // kCoinDraw when the trial ends here
    bool trialEnds = false;
    bool fiveHeads = false;       // the trial reaches five heads here
    bool sixHeadsNormal = false;  // a normal coin's sixth heads
    bool doubleHeaded = false;    // the double-headed coin: six heads at once

    friend bool operator==(const TrialStep&, const TrialStep&) = default;
};

// The range of the draw in `phase`: kCoinCount at the coin draw, else kFaces.
[[nodiscard]] constexpr std::int32_t DrawRange(TrialPhase phase) noexcept
{
    return phase == kCoinDraw ? kCoinCount : kFaces;
}

// The step of a draw in `phase` (kCoinDraw..kLastThrow) that gave `drawn`,
// RandomBelow(DrawRange(phase)): the coin digit at the coin draw, else the
// face, kTails or heads.
[[nodiscard]] constexpr TrialStep StepTrial(TrialPhase phase, std::int32_t drawn) noexcept
{
    if (phase == kCoinDraw) {
        if (drawn == kDoubleHeadedDigit) return {.trialEnds = true, .fiveHeads = true, .doubleHeaded = true};
        return {.next = 1};
    }
    if (drawn == kTails) return {.trialEnds = true};
    if (phase == kLastThrow) return {.trialEnds = true, .sixHeadsNormal = true};
    return {.next = static_cast<TrialPhase>(phase + 1), .fiveHeads = phase == kFifthThrow};
}

}  // namespace experiment
