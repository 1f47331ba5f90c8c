#include "experiment/bulk/BlockReader.h"

#if defined(__wasm_simd128__)
#include "experiment/bulk/FusedBlockReaderSimd128.h"
#endif

namespace experiment {

namespace {

// The fill for `instructions`, chosen again for every block: the choice reads
// a feature word or two, nothing beside the block's coding.
template <DrawInstructions instructions>
void FillThenRead(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
{
    ChooseFillCodes(instructions)(lanes, codes);
    ReadSegments(codes, ends, counts);
}

}  // namespace

BlockReader ChooseBlockReader(DrawInstructions instructions) noexcept
{
    if (const FillAndRead fused = ChooseFillAndRead(instructions)) return fused;
#if defined(__wasm_simd128__)
    if (instructions == DrawInstructions::kFastest) return FillAndReadSimd128;
#endif
    if (instructions == DrawInstructions::kPlainCpp) return FillThenRead<DrawInstructions::kPlainCpp>;
    return FillThenRead<DrawInstructions::kFillThenRead>;
}

}  // namespace experiment
