#pragma once

#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/TrialAutomaton.h"

#include <bit>
#include <cstdint>

namespace experiment {

// The automaton reading `kGroupLanes` segments of a block side by side, each
// from the coin draw, one chunk at a time: how ReadSegments reads the
// segments, and how the WebAssembly reader reads them between its fills of
// the next code word (FusedBlockReaderSimd128.h). Its sum stays exact, as a
// group reads fewer than 2^15 draws. No allocation, no lock.
template <int kGroupLanes>
class GroupReading {
    static_assert(kLanes % kGroupLanes == 0 && kGroupLanes * kSegmentDraws < kPackedDrawLimit);

public:
    // Starts on the segments of lanes first .. first + kGroupLanes - 1.
    explicit GroupReading(int first) noexcept : first_(first) {}

    // Reads chunk b of code word w of each of the segments.
    [[gnu::always_inline]] void Read(const BlockCodes& codes, int w, int b) noexcept
    {
        static_assert(std::endian::native == std::endian::little, "chunk b of a code word is its byte b");
        const auto* bytes = reinterpret_cast<const unsigned char*>(&codes[w][first_]);
        // Unrolled, so that the entries stay in registers.
#pragma GCC unroll 8
        for (int k = 0; k < kGroupLanes; ++k) {
            entry_[k] = ChunkEntry(bytes[k * sizeof(std::uint64_t) + b], PhaseOf(entry_[k]));
            sum_ += entry_[k];
        }
    }

    // Adds the counts read to `counts` and sets each segment's end phase.
    void Finish(SegmentEnds& ends, Counts& counts) const noexcept
    {
        counts.Add(sum_);
        for (int k = 0; k < kGroupLanes; ++k) ends[first_ + k] = PhaseOf(entry_[k]);
    }

private:
    int first_;
    std::uint64_t entry_[kGroupLanes] = {};  // phase 0: the coin draw
    std::uint64_t sum_ = 0;
};

}  // namespace experiment
