#pragma once

#include "experiment/bulk/BlockReader.h"
#include "experiment/ExperimentTally.h"
#include "experiment/bulk/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <array>
#include <cstdint>

// The reading of consecutive blocks of draws from a generator state, which
// every unlisted count is made of: through a number of trials (CountFrom),
// and through a stretch of blocks from every phase a trial may stand at
// where it begins (ReadStretch), so that stretches can be read apart (on
// threads, in a page's workers) and joined in order afterwards. Each reading
// allocates nothing, takes no lock and works on the generator state S as a
// value, never on a thread's state, so any number may run at once.

namespace experiment {

// The tally of `counts` as a run reports it.
[[nodiscard]] ExperimentTally TallyOf(const Counts& counts) noexcept;

// Reads `trials` (1 or more) trials from S = `start`, the trial standing at
// `phase` before the first draw, and adds their counts to `counts`. Returns
// the draws they took.
[[nodiscard]] std::uint64_t CountFrom(std::uint64_t start, TrialPhase phase, std::int64_t trials, BlockReader read,
                                      Counts& counts) noexcept;

inline constexpr int kPhaseCount = kLastThrow + 1;

// A stretch of whole blocks of draws: `blocks` blocks from S = `start` on.
// Plain data, copied between workers as bytes.
struct Stretch {
    std::uint64_t start = 0;
    std::uint64_t blocks = 0;

    friend bool operator==(const Stretch&, const Stretch&) = default;
};

// What a stretch makes of the trials from each phase it may begin in:
// counts[p] and ends[p] are its counts and the phase it ends in when the
// trial stands at phase p before its first draw. Plain data, copied between
// workers as bytes.
struct StretchReading {
    std::array<Counts, kPhaseCount> counts{};
    std::array<TrialPhase, kPhaseCount> ends{};

    friend bool operator==(const StretchReading&, const StretchReading&) = default;
};

// Reads `stretch` from every phase. Readings from different phases meet
// within a trial or two and then cost nothing more, so this takes hardly
// longer than one reading.
[[nodiscard]] StretchReading ReadStretch(const Stretch& stretch, BlockReader read) noexcept;

}  // namespace experiment
