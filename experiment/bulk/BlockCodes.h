#pragma once

#include <cstddef>
#include <cstdint>

// The code of a block of draws: what the draw coding (DrawCoding.h) writes
// and the trial automaton (TrialAutomaton.h) reads.
//
// A draw r (NextRandom31's result) is kept as two facts: heads, r odd, and
// fiveDivides, 5 divides r. They are all a trial needs of r, since r % 2 is
// its parity and r % 10 is 0 exactly when r is even and 5 divides it. A
// chunk is four consecutive draws in one byte: bit j is heads of draw j, bit
// 4 + j its fiveDivides. A code word is eight chunks, 32 draws, chunk b in
// byte b. A block is kLanes segments of kSegmentDraws consecutive draws, one
// after the other: segment i begins kSegmentDraws x i draws after the
// block's first draw, and codes[w][i] is its code word w.

namespace experiment {

inline constexpr int kChunkDraws = 4;
inline constexpr int kFiveDividesShift = 4;
inline constexpr int kWordDraws = 32;
inline constexpr int kWordChunks = kWordDraws / kChunkDraws;
inline constexpr int kLanes = 64;
inline constexpr int kSegmentWords = 16;
inline constexpr int kSegmentDraws = kSegmentWords * kWordDraws;
inline constexpr int kSegmentChunks = kSegmentDraws / kChunkDraws;
inline constexpr std::uint64_t kBlockDraws = std::uint64_t{kLanes} * kSegmentDraws;

using BlockCodes = std::uint64_t[kSegmentWords][kLanes];

// The generator state of each lane, doubled (DrawCoding.h), as a fill steps
// it through its segment.
using DrawLanes = std::uint64_t[kLanes];

// Codes and lanes are aligned to cache lines, so that a vector register of
// eight lanes is stored in one line and not split across two.
inline constexpr std::size_t kCacheLine = 64;

// The bit of draw d (0..31) in a code word: its heads; its fiveDivides lies
// kFiveDividesShift higher.
[[nodiscard]] constexpr int CodeBit(int d) noexcept
{
    return d / kChunkDraws * 8 + d % kChunkDraws;
}

// Chunk `chunk` (0..kSegmentChunks - 1) of the segment of `lane`.
[[nodiscard]] constexpr unsigned ChunkCode(const BlockCodes& codes, int lane, int chunk) noexcept
{
    return static_cast<unsigned>(codes[chunk / kWordChunks][lane] >> (8 * (chunk % kWordChunks))) & 0xFF;
}

}  // namespace experiment
