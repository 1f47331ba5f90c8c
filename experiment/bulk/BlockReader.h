#pragma once

#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/TrialAutomaton.h"

// A block's first pass: its draws coded and its segments read from the coin
// draw, what a fill (DrawCoding.h) followed by ReadSegments
// (TrialAutomaton.h) does. Where the instructions allow, both go on in one
// loop: with AVX-512 and on WebAssembly's vectors the coding of a code word
// and the reading of the word before it (DrawCoding.h,
// FusedBlockReaderSimd128.h). Every reader writes the same codes, ends and
// counts and leaves the same lanes; only the time differs. Which reader runs
// is chosen by ChooseBlockReader (FillChoice.h). A reader keeps no state of
// its own, allocates nothing, takes no lock, touches no thread's random state
// and may run on any number of threads at once.

namespace experiment {

// A reader: draws each lane's segment, codes it into `codes`, leaves the lane
// after its segment (as a CodeFiller does), then, as ReadSegments does, adds
// the segments' counts read from the coin draw to `counts` and sets `ends` to
// the phase each ends in.
using BlockReader = void (*)(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept;

}  // namespace experiment
