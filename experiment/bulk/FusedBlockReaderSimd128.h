#pragma once

#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/TrialAutomaton.h"

#include <cstdint>

// The block reader (BlockReader.h) on WebAssembly's 128-bit vectors, built
// only where the compiler has them (-msimd128). Four lanes at a time, one
// vector, go through the whole block in one loop: each step codes the next
// draw of every lane, and between the chunks the trial automaton reads, one
// chunk at a time, the code word of the same lanes that the loop wrote
// before. Its codes, ends, counts and lanes are those of
// FillCodes followed by ReadSegments, bit for bit.

#if defined(__wasm_simd128__)

namespace experiment {

// The block reader: codes the block's draws into `codes`, leaves each lane
// after its segment, adds the segments' counts read from the coin draw to
// `counts` and sets `ends` to the phase each ends in. No state, no
// allocation, no lock; any number of threads at once.
void FillAndReadSimd128(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept;

// ---- The reader's own arithmetic, for its tests -------------------------------

namespace internal {

// One generator step of four doubled states T = high x 2^32 + low, as the
// reader's vectors make it: T := T x kMultiplier64 + kDoubledIncrement.
void StepSimd128(std::uint32_t (&high)[4], std::uint32_t (&low)[4]) noexcept;

// What the reader codes of the draw of each doubled state whose high word is
// high[i]: bit 0 heads (the draw r = high / 2 odd), bit kFiveDividesShift
// fiveDivides (5 divides r), all other bits 0.
void DrawBitsSimd128(const std::uint32_t (&high)[4], std::uint32_t (&bits)[4]) noexcept;

}  // namespace internal

}  // namespace experiment

#endif
