#pragma once

#include "experiment/bulk/BlockCodes.h"
#include "experiment/RandomState.h"
#include "experiment/bulk/TrialAutomaton.h"

#include <cstdint>

// The coding of draws, the one place where the code depends on the
// instruction set. Each of kLanes lanes holds a generator state, doubled
// (T = 2 x S mod 2^64, see Doubled); a fill steps every lane through its
// segment of the block, kSegmentDraws draws, writes each draw's heads and
// fiveDivides bits into the block's code words (BlockCodes.h) and leaves the
// lane at the state after its segment. The fills are plain C++, which the
// compiler vectorises, and AVX2 intrinsics; with AVX-512 a fill also reads
// the segments while it codes them, a block reader (BlockReader.h). Which
// runs is chosen at run time from the processor's features, in one place
// (FillChoice.h). Every fill writes the same codes (and reads the same counts
// and ends) and leaves the same lanes; only the time differs. A fill keeps
// no state of its own, allocates nothing, takes no lock, touches no thread's
// random state and may run on any number of threads at once.

namespace experiment {

// A lane's doubled state T = 2 x S (mod 2^64). Doubling drops bit 63 of S,
// which no draw uses, and moves the draw, bits 32..62 of S, to the top, so
// that it is one shift away; the step becomes
// T := T x kMultiplier64 + kDoubledIncrement.
[[nodiscard]] constexpr std::uint64_t Doubled(std::uint64_t s) noexcept { return s << 1; }
inline constexpr std::uint32_t kDoubledIncrement = Doubled(kIncrement);

// The map of doubled states that `map` is on plain ones.
[[nodiscard]] constexpr StepMap Doubled(StepMap map) noexcept { return {map.multiplier, Doubled(map.increment)}; }

// ---- Whether 5 divides a draw ---------------------------------------------------
//
// 5 x kInverseOfFive = 2^34 + 1: kInverseOfFive is (2^34 + 1) / 5 and, modulo
// 2^32, the inverse of 5. Each fill takes whichever of the two tests below
// its instructions make cheaper; both give the same answer for every draw.
inline constexpr std::uint32_t kInverseOfFive = 0xCCCCCCCD;
static_assert(5 * std::uint64_t{kInverseOfFive} == (std::uint64_t{1} << 34) + 1);

// By the 64-bit product: 5 divides a draw r (below 2^31) exactly when bits
// 29..33 of r x kInverseOfFive, kRemainderBits, are all 0. For r = 5q + s the
// product is q x 2^34 + q + s x kInverseOfFive: its bits 0..33 hold q, below
// 2^29, when s = 0, and otherwise q + s x kInverseOfFive, which lies between
// 2^31 and 2^34.
inline constexpr std::uint64_t kRemainderBits = std::uint64_t{0x1F} << 29;
[[nodiscard]] constexpr bool FiveDividesByProduct(std::uint32_t r) noexcept
{
    return (r * std::uint64_t{kInverseOfFive} & kRemainderBits) == 0;
}

// By the 32-bit inverse: 5 divides a 32-bit r exactly when r x kInverseOfFive
// (mod 2^32) is at most kMostFifth. Multiplying by the inverse of 5 maps the
// 32-bit words one to one onto themselves, each multiple 5q onto its quotient
// q, and those quotients fill 0..kMostFifth, so every other word lands above.
inline constexpr std::uint32_t kMostFifth = 0xFFFFFFFF / 5;
[[nodiscard]] constexpr bool FiveDividesByInverse(std::uint32_t r) noexcept
{
    return r * kInverseOfFive <= kMostFifth;
}

static_assert(FiveDividesByProduct(0) && FiveDividesByProduct(5) && FiveDividesByProduct(2147483645) &&
              !FiveDividesByProduct(1) && !FiveDividesByProduct(4) && !FiveDividesByProduct(2147483646) &&
              !FiveDividesByProduct(2147483647));
static_assert(FiveDividesByInverse(0) && FiveDividesByInverse(5) && FiveDividesByInverse(2147483645) &&
              !FiveDividesByInverse(1) && !FiveDividesByInverse(4) && !FiveDividesByInverse(2147483646) &&
              !FiveDividesByInverse(2147483647));

// A fill: draws each lane's segment, codes it into `codes` and leaves the
// lane after its segment.
using CodeFiller = void (*)(DrawLanes& lanes, BlockCodes& codes) noexcept;

// The plain C++ fill: all lanes side by side, which the compiler vectorises
// with the instructions that the build allows. Runs everywhere.
void FillCodesPlain(DrawLanes& lanes, BlockCodes& codes) noexcept;

#if defined(__x86_64__)
// The AVX2 fill, for a processor with AVX2 only.
__attribute__((target("avx2"))) void FillCodesAvx2(DrawLanes& lanes, BlockCodes& codes) noexcept;

// The AVX-512 fill that reads, a BlockReader, for a processor with AVX-512F
// and DQ only: codes the block as the other fills do and reads the segments
// in the same loop, as ReadSegments (TrialAutomaton.h) after it would: adds
// their counts read from the coin draw to `counts` and sets `ends` to the
// phase each ends in.
__attribute__((target("avx512f,avx512dq"))) void FillAndReadAvx512(DrawLanes& lanes, BlockCodes& codes,
                                                                   SegmentEnds& ends, Counts& counts) noexcept;
#endif

}  // namespace experiment
