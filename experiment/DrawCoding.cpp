#include "experiment/DrawCoding.h"

#include <cstdint>

#if defined(__x86_64__)
// GCC 12's AVX-512 shift intrinsics start from a deliberately undefined
// register, which -Wuninitialized wrongly reports inside the header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace experiment {

namespace {

constexpr std::uint64_t kDoubledIncrement = Doubled(kIncrement);
constexpr int kDrawShift = 33;
constexpr std::uint64_t kHeadsBit = std::uint64_t{1} << kDrawShift;

// 5 divides a draw r (below 2^31) exactly when bits 29..33 of the product
// r x kFifth are all 0. kFifth is (2^34 + 1) / 5, so for r = 5q + s the product
// is q x 2^34 + q + s x kFifth: its bits 0..33 hold q, below 2^29, when s = 0,
// and otherwise q + s x kFifth, which lies between 2^31 and 2^34.
constexpr std::uint64_t kFifth = 0xCCCCCCCD;
constexpr std::uint64_t kRemainderBits = std::uint64_t{0x1F} << 29;
static_assert(5 * kFifth == (std::uint64_t{1} << 34) + 1);

[[nodiscard]] constexpr bool FiveDivides(std::uint32_t r) noexcept
{
    return (r * kFifth & kRemainderBits) == 0;
}
static_assert(FiveDivides(0) && FiveDivides(5) && FiveDivides(2147483645) && !FiveDivides(1) &&
              !FiveDivides(4) && !FiveDivides(2147483647));

// All lanes side by side, so that the compiler vectorises it. Inlined into
// each build below, which differ only in the instructions it may use.
[[gnu::always_inline]] inline void FillCodesLoop(DrawLanes& lanes, BlockCodes& codes) noexcept
{
    for (int w = 0; w < kSegmentWords; ++w) {
        std::uint64_t code[kLanes] = {};
        for (int d = 0; d < kWordDraws; ++d) {
            for (int lane = 0; lane < kLanes; ++lane) {
                lanes[lane] = lanes[lane] * kMultiplier64 + kDoubledIncrement;
                const auto r = static_cast<std::uint32_t>(lanes[lane] >> kDrawShift);
                code[lane] |= std::uint64_t{r & 1} << CodeBit(d);
                code[lane] |= std::uint64_t{FiveDivides(r)} << (CodeBit(d) + kFiveDividesShift);
            }
        }
        for (int lane = 0; lane < kLanes; ++lane) codes[w][lane] = code[lane];
    }
}

void FillCodesPortable(DrawLanes& lanes, BlockCodes& codes) noexcept { FillCodesLoop(lanes, codes); }

#if defined(__x86_64__)
// The same loop built for AVX2. Picked by hand rather than by the compiler's
// target clones, which need the dynamic loader's indirect functions that
// Windows lacks and that run before ThreadSanitizer is set up.
__attribute__((target("avx2"))) void FillCodesAvx2(DrawLanes& lanes, BlockCodes& codes) noexcept
{
    FillCodesLoop(lanes, codes);
}

// Eight lanes to a register.
__attribute__((target("avx512f,avx512dq"))) void FillCodesAvx512(DrawLanes& lanes, BlockCodes& codes) noexcept
{
    constexpr int kRegisterLanes = 8;
    constexpr int kRegisters = kLanes / kRegisterLanes;
    const __m512i multiplier = _mm512_set1_epi64(static_cast<long long>(kMultiplier64));
    const __m512i increment = _mm512_set1_epi64(kDoubledIncrement);
    const __m512i headsBit = _mm512_set1_epi64(static_cast<long long>(kHeadsBit));
    const __m512i fifth = _mm512_set1_epi64(kFifth);
    const __m512i remainderBits = _mm512_set1_epi64(kRemainderBits);

    __m512i t[kRegisters];
    for (int v = 0; v < kRegisters; ++v) t[v] = _mm512_loadu_si512(&lanes[v * kRegisterLanes]);
    for (int w = 0; w < kSegmentWords; ++w) {
        __m512i code[kRegisters];
        for (int v = 0; v < kRegisters; ++v) code[v] = _mm512_setzero_si512();
        for (int d = 0; d < kWordDraws; ++d) {
            const __m512i headsCode = _mm512_set1_epi64(std::int64_t{1} << CodeBit(d));
            const __m512i fiveCode = _mm512_set1_epi64(std::int64_t{1} << (CodeBit(d) + kFiveDividesShift));
            // Unrolled, so that the lanes and codes stay in registers.
#pragma GCC unroll 8
            for (int v = 0; v < kRegisters; ++v) {
                t[v] = _mm512_add_epi64(_mm512_mullo_epi64(t[v], multiplier), increment);
                const __mmask8 heads = _mm512_test_epi64_mask(t[v], headsBit);
                const __m512i product = _mm512_mul_epu32(_mm512_srli_epi64(t[v], kDrawShift), fifth);
                const __mmask8 fiveDivides = _mm512_testn_epi64_mask(product, remainderBits);
                code[v] = _mm512_mask_or_epi64(code[v], heads, code[v], headsCode);
                code[v] = _mm512_mask_or_epi64(code[v], fiveDivides, code[v], fiveCode);
            }
        }
        for (int v = 0; v < kRegisters; ++v) _mm512_storeu_si512(&codes[w][v * kRegisterLanes], code[v]);
    }
    for (int v = 0; v < kRegisters; ++v) _mm512_storeu_si512(&lanes[v * kRegisterLanes], t[v]);
}
#endif

}  // namespace

CodeFiller ChooseFillCodes(DrawInstructions instructions) noexcept
{
#if defined(__x86_64__)
    if (instructions == DrawInstructions::kFastest && __builtin_cpu_supports("avx512f") &&
        __builtin_cpu_supports("avx512dq")) {
        return FillCodesAvx512;
    }
    if (__builtin_cpu_supports("avx2")) return FillCodesAvx2;
#endif
    return FillCodesPortable;
}

}  // namespace experiment
