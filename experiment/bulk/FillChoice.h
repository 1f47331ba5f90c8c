#pragma once

#include "experiment/bulk/BlockReader.h"
#include "experiment/bulk/DrawCoding.h"

// The choice of the instructions that draw and read a block: the one place
// where the engine asks which fills and readers this processor and this
// build have. Only the engine's own sources, its tests and its benchmarks
// choose; the engine's door (BulkCount.h) counts with the fastest reader, and
// nothing above the engine reaches this header (tests/Layers.cmake).

namespace experiment {

// Which instructions draw and read a block.
enum class DrawInstructions {
    // The fastest this processor has: a fill that reads while it codes where
    // there is one (AVX-512, WebAssembly's vectors), else kFillThenRead.
    kFastest,
    // The fastest fill that codes alone (AVX2 where the processor has it,
    // else plain C++), then the automaton's separate reading.
    kFillThenRead,
    // The plain C++ fill, as the compiler vectorises it, then the separate
    // reading.
    kPlainCpp,
};

// The fill for `instructions` on this processor: for kPlainCpp the plain
// C++ loop; otherwise the AVX2 one where the processor has AVX2, else the
// plain C++ loop. Picks by the processor's features alone, with no indirect
// function of the loader.
[[nodiscard]] CodeFiller ChooseFillCodes(DrawInstructions instructions) noexcept;

// The reader for `instructions` on this processor: for kFastest the AVX-512
// fill that reads where the processor has AVX-512F and DQ, or in a build for
// WebAssembly's vectors FillAndReadSimd128; otherwise, and for the other
// choices, ChooseFillCodes(instructions)'s fill followed by ReadSegments.
// Picks as ChooseFillCodes does.
[[nodiscard]] BlockReader ChooseBlockReader(DrawInstructions instructions) noexcept;

}  // namespace experiment
