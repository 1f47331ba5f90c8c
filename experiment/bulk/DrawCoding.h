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
// compiler vectorises, and AVX2 intrinsics; the choice is made at run time
// from the processor's features. With AVX-512 a fill also reads the segments
// while it codes them (ChooseFillAndRead), for the block reader
// (BlockReader.h). Every fill writes the same codes (and reads the same
// counts and ends) and leaves the same lanes; only the time differs. A fill keeps no state of its own, allocates nothing, takes no
// lock, touches no thread's random state and may run on any number of
// threads at once.

namespace experiment {

// The instructions that draw: the fastest this processor has (AVX-512 where
// it has it, WebAssembly's vectors in a build for them), or plain C++, which
// runs everywhere.
enum class DrawInstructions { kFastest, kPortable };

// A lane's doubled state T = 2 x S (mod 2^64). Doubling drops bit 63 of S,
// which no draw uses, and moves the draw, bits 32..62 of S, to the top, so
// that it is one shift away; the step becomes T := T x kMultiplier64 + 2.
[[nodiscard]] constexpr std::uint64_t Doubled(std::uint64_t s) noexcept { return s << 1; }

// The map of doubled states that `map` is on plain ones.
[[nodiscard]] constexpr StepMap Doubled(StepMap map) noexcept { return {map.multiplier, Doubled(map.increment)}; }

using DrawLanes = std::uint64_t[kLanes];

// A fill: draws each lane's segment, codes it into `codes` and leaves the
// lane after its segment.
using CodeFiller = void (*)(DrawLanes& lanes, BlockCodes& codes) noexcept;

// A fill that also reads the segments in the same loop, as ReadSegments
// (TrialAutomaton.h) after it would: adds their counts read from the coin
// draw to `counts` and sets `ends` to the phase each ends in.
using FillAndRead = void (*)(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept;

// The fill for `instructions` on this processor, the same for both: the AVX2
// one where the processor has AVX2, else the plain C++ loop. Picks by the
// processor's features alone, with no indirect function of the loader.
[[nodiscard]] CodeFiller ChooseFillCodes(DrawInstructions instructions) noexcept;

// The fill that reads for `instructions` on this processor, where there is
// one: for kFastest the AVX-512 one where the processor has AVX-512F and DQ;
// otherwise, and for kPortable, none (nullptr). Picks as ChooseFillCodes does.
[[nodiscard]] FillAndRead ChooseFillAndRead(DrawInstructions instructions) noexcept;

}  // namespace experiment
