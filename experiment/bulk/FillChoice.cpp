#include "experiment/bulk/FillChoice.h"

#include "experiment/bulk/TrialAutomaton.h"

#if defined(__wasm_simd128__)
#include "experiment/bulk/FusedBlockReaderSimd128.h"
#endif

namespace experiment {

namespace {

#if defined(__x86_64__)
// AVX-512F and DQ, which the AVX-512 fill that reads uses.
[[nodiscard]] bool HasAvx512() noexcept
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}
#endif

// The fill for `instructions`, chosen again for every block: the choice reads
// a feature word or two, nothing beside the block's coding.
template <DrawInstructions instructions>
void FillThenRead(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
{
    ChooseFillCodes(instructions)(lanes, codes);
    ReadSegments(codes, ends, counts);
}

}  // namespace

CodeFiller ChooseFillCodes(DrawInstructions instructions) noexcept
{
#if defined(__x86_64__)
    if (instructions != DrawInstructions::kPlainCpp && __builtin_cpu_supports("avx2")) return FillCodesAvx2;
#endif
    static_cast<void>(instructions);
    return FillCodesPlain;
}

BlockReader ChooseBlockReader(DrawInstructions instructions) noexcept
{
    if (instructions == DrawInstructions::kFastest) {
#if defined(__x86_64__)
        if (HasAvx512()) return FillAndReadAvx512;
#endif
#if defined(__wasm_simd128__)
        return FillAndReadSimd128;
#endif
    }
    if (instructions == DrawInstructions::kPlainCpp) return FillThenRead<DrawInstructions::kPlainCpp>;
    return FillThenRead<DrawInstructions::kFillThenRead>;
}

}  // namespace experiment
