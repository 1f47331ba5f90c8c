#include "experiment/bulk/DrawCoding.h"

#include <array>
#include <bit>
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

constexpr int kDrawShift = 33;

}  // namespace

void FillCodesPlain(DrawLanes& lanes, BlockCodes& codes) noexcept
{
    for (int w = 0; w < kSegmentWords; ++w) {
        std::uint64_t code[kLanes] = {};
        for (int d = 0; d < kWordDraws; ++d) {
            for (int lane = 0; lane < kLanes; ++lane) {
                lanes[lane] = lanes[lane] * kMultiplier64 + kDoubledIncrement;
                const auto r = static_cast<std::uint32_t>(lanes[lane] >> kDrawShift);
                code[lane] |= std::uint64_t{r & 1} << CodeBit(d);
                code[lane] |= std::uint64_t{FiveDividesByProduct(r)} << (CodeBit(d) + kFiveDividesShift);
            }
        }
        for (int lane = 0; lane < kLanes; ++lane) codes[w][lane] = code[lane];
    }
}

#if defined(__x86_64__)
// The x86-64 fills below are picked by hand rather than by the compiler's
// target clones, which need the dynamic loader's indirect functions that
// Windows lacks and that run before ThreadSanitizer is set up. Each keeps a
// group of lanes and their code words in registers through the whole block
// and adds a draw's two bits to a code word in as few operations as it can;
// these fills are the vector pipes' work, so an operation saved is time saved.

// AVX2: four lanes to a register, four registers (16 lanes) at a time.
//
// The step. AVX2 multiplies 32-bit words only. With T = Th 2^32 + Tl and the
// multiplier A = A1 2^32 + A0 (kMultiplierHigh, kMultiplierLow), T x A = Tl A0 + (Th A0 + Tl A1) 2^32 (mod 2^64),
// and of the sum in brackets only its low 32 bits count. One 64-bit product
// gives Tl A0; one multiply of the 32-bit words of T, word by word, by A1 in
// the low word and A0 in the high one gives c = (Th A0 mod 2^32) 2^32 + (Tl A1 mod 2^32), so that
// (c << 32) + (c & kHighWord) is (Th A0 + Tl A1) 2^32 (mod 2^64).
//
// The draw's facts, by FiveDividesByInverse (DrawCoding.h): x = r x
// kInverseOfFive (mod 2^32) is below kAboveFifth exactly when 5 divides r.
// The low words of the lane hold r (below 2^31) and kInverseOfFive, the high
// words 0, so the 32-bit multiply leaves x in the low word and 0 above: a
// 64-bit lane that the signed compare reads as the unsigned x. Bit 0 of x is
// bit 0 of r, its heads, as kInverseOfFive is odd. A chunk of four draws is
// coded at a time, at constant bits, and then shifted to its byte: with a whole word unrolled, the compiler moved the
// multiplies of many draws ahead and spilled far more of the 16 registers.
namespace {

constexpr std::uint64_t kSwappedMultiplier = std::uint64_t{kMultiplierLow} << 32 | kMultiplierHigh;
constexpr std::uint64_t kHighWord = 0xFFFFFFFF00000000;
constexpr std::uint32_t kAboveFifth = kMostFifth + 1;

[[nodiscard]] constexpr std::uint64_t StepBy32BitProducts(std::uint64_t t) noexcept
{
    const std::uint64_t c = (t >> 32) * kMultiplierLow % (std::uint64_t{1} << 32) << 32 |
                            (t & 0xFFFFFFFF) * kMultiplierHigh % (std::uint64_t{1} << 32);
    return (t & 0xFFFFFFFF) * kMultiplierLow + kDoubledIncrement + (c << 32) + (c & kHighWord);
}
static_assert(StepBy32BitProducts(0) == kDoubledIncrement &&
              StepBy32BitProducts(~std::uint64_t{0}) == ~std::uint64_t{0} * kMultiplier64 + kDoubledIncrement &&
              StepBy32BitProducts(0xFFFFFFFF) == 0xFFFFFFFF * kMultiplier64 + kDoubledIncrement &&
              StepBy32BitProducts(kHighWord) == kHighWord * kMultiplier64 + kDoubledIncrement);

}  // namespace

__attribute__((target("avx2"))) void FillCodesAvx2(DrawLanes& lanes, BlockCodes& codes) noexcept
{
    constexpr int kRegisterLanes = 4;
    constexpr int kGroupRegisters = 4;
    constexpr int kGroupLanes = kRegisterLanes * kGroupRegisters;
    static_assert(kLanes % kGroupLanes == 0);
    const __m256i multiplierLow = _mm256_set1_epi64x(kMultiplierLow);
    const __m256i swappedMultiplier = _mm256_set1_epi64x(static_cast<long long>(kSwappedMultiplier));
    const __m256i highWord = _mm256_set1_epi64x(static_cast<long long>(kHighWord));
    const __m256i increment = _mm256_set1_epi64x(kDoubledIncrement);
    const __m256i inverseOfFive = _mm256_set1_epi64x(kInverseOfFive);
    const __m256i aboveFifth = _mm256_set1_epi64x(kAboveFifth);

    for (int first = 0; first < kLanes; first += kGroupLanes) {
        __m256i t[kGroupRegisters];
        for (int v = 0; v < kGroupRegisters; ++v) {
            t[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&lanes[first + v * kRegisterLanes]));
        }
        for (int w = 0; w < kSegmentWords; ++w) {
            __m256i code[kGroupRegisters];
            for (int v = 0; v < kGroupRegisters; ++v) code[v] = _mm256_setzero_si256();
            // A chunk at a time, its four draws unrolled, so that their code
            // bits are constants; then the chunk is shifted to its byte.
            for (int b = 0; b < kWordChunks; ++b) {
                __m256i chunk[kGroupRegisters];
                for (int v = 0; v < kGroupRegisters; ++v) chunk[v] = _mm256_setzero_si256();
#pragma GCC unroll 4
                for (int j = 0; j < kChunkDraws; ++j) {
                    const __m256i headsCode = _mm256_set1_epi64x(std::int64_t{1} << j);
                    const __m256i fiveCode = _mm256_set1_epi64x(std::int64_t{1} << (j + kFiveDividesShift));
#pragma GCC unroll 4
                    for (int v = 0; v < kGroupRegisters; ++v) {
                        const __m256i cross = _mm256_mullo_epi32(t[v], swappedMultiplier);
                        t[v] = _mm256_add_epi64(_mm256_add_epi64(_mm256_mul_epu32(t[v], multiplierLow), increment),
                                                _mm256_add_epi64(_mm256_slli_epi64(cross, 32),
                                                                 _mm256_and_si256(cross, highWord)));
                        const __m256i quotient = _mm256_mullo_epi32(_mm256_srli_epi64(t[v], kDrawShift), inverseOfFive);
                        const __m256i heads = _mm256_and_si256(_mm256_slli_epi64(quotient, j), headsCode);
                        const __m256i fiveDivides =
                            _mm256_and_si256(_mm256_cmpgt_epi64(aboveFifth, quotient), fiveCode);
                        chunk[v] = _mm256_or_si256(chunk[v], _mm256_or_si256(heads, fiveDivides));
                    }
                }
                const __m128i byteShift = _mm_cvtsi32_si128(8 * b);
                for (int v = 0; v < kGroupRegisters; ++v) {
                    code[v] = _mm256_or_si256(code[v], _mm256_sll_epi64(chunk[v], byteShift));
                }
            }
            for (int v = 0; v < kGroupRegisters; ++v) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(&codes[w][first + v * kRegisterLanes]), code[v]);
            }
        }
        for (int v = 0; v < kGroupRegisters; ++v) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(&lanes[first + v * kRegisterLanes]), t[v]);
        }
    }
}

// AVX-512, the fill that reads: eight lanes to a register, all 64 lanes at
// a time, and the reading of the segments interleaved with the coding.
//
// The coding. The heads is bit 0 of p = r x kInverseOfFive (which is odd),
// rotated to its code bit and added with its code bit as the mask in one ternary
// logic operation, code | (p' & bit); the fiveDivides by a merging ternary
// logic operation, code | bit in the lanes whose remainder bits are 0
// (FiveDividesByProduct, DrawCoding.h). Both
// write the code word in place, where the merging OR of the plain intrinsics
// made the compiler copy the code word to another register and back at every
// draw. A draw's rotation and code bits come from kDrawBits, as broadcast
// operands, so that the loop over a word's chunks need not be unrolled.
//
// The reading. The coding keeps the vector pipes busy, the automaton's chunk
// table look-ups the integer pipes and the loads; one after the other, each
// leaves the other's units idle, so the two go side by side in one loop, for
// the processor to run at once. While chunk g of code word w is
// coded in all 64 lanes, the eight segments of group g (lanes 8g .. 8g + 7)
// read the whole of word w - 1, coded and stored the round before, two of its
// chunks with each draw. Each segment takes the same entries as GroupReading
// does in ReadSegments; a round's sum, of 64 x 32 draws, stays exact and is
// added to the counts after it, so the counts and the ends are the same.
// (One sum for each group, kept in memory between rounds, made the loop a
// third slower.)
namespace {

struct DrawBits {
    std::uint64_t rotation;     // takes bit 0 to the draw's heads bit
    std::uint64_t heads;        // the draw's heads bit
    std::uint64_t fiveDivides;  // its fiveDivides bit
};
constexpr std::array<DrawBits, kWordDraws> kDrawBits = [] {
    std::array<DrawBits, kWordDraws> bits{};
    for (int d = 0; d < kWordDraws; ++d) {
        bits[d] = {static_cast<std::uint64_t>(CodeBit(d)), std::uint64_t{1} << CodeBit(d),
                   std::uint64_t{1} << (CodeBit(d) + kFiveDividesShift)};
    }
    return bits;
}();

constexpr int kRegisterLanes512 = 8;
constexpr int kRegisters512 = kLanes / kRegisterLanes512;
constexpr int kReadChunksPerDraw = 2;
// The eight groups read their word while its eight chunks are coded, two
// chunks with each of a chunk's four draws.
static_assert(kRegisters512 == kWordChunks && kReadChunksPerDraw * kChunkDraws == kWordChunks);
// A round's sum stays exact: it reads fewer than 2^15 draws.
static_assert(kLanes * kWordDraws < kPackedDrawLimit);
static_assert(std::endian::native == std::endian::little, "chunk b of a code word is its byte b");

}  // namespace

// The same undefined register of GCC 12's intrinsics, reported where they
// are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512dq"))) void FillAndReadAvx512(DrawLanes& lanes, BlockCodes& codes,
                                                                   SegmentEnds& ends, Counts& counts) noexcept
{
    constexpr int kOrAnd = 0xF8;  // a | (b & c), of the ternary logic operation's operands a, b, c
    constexpr int kOr = 0xFC;     // a | b
    const __m512i multiplier = _mm512_set1_epi64(static_cast<long long>(kMultiplier64));
    const __m512i increment = _mm512_set1_epi64(kDoubledIncrement);
    const __m512i fifth = _mm512_set1_epi64(kInverseOfFive);
    const __m512i remainderBits = _mm512_set1_epi64(kRemainderBits);

    __m512i t[kRegisters512];
    for (int v = 0; v < kRegisters512; ++v) t[v] = _mm512_loadu_si512(&lanes[v * kRegisterLanes512]);
    alignas(kCacheLine) std::uint64_t entries[kLanes] = {};  // phase 0: the coin draw
    // Round w codes word w (w < kSegmentWords) and reads word w - 1 (w > 0).
    for (int w = 0; w <= kSegmentWords; ++w) {
        const bool coding = w < kSegmentWords;
        const bool reading = w > 0;
        __m512i code[kRegisters512];
        for (int v = 0; v < kRegisters512; ++v) code[v] = _mm512_setzero_si512();
        std::uint64_t sum = 0;  // a round reads 64 x 32 draws, fewer than 2^15
        for (int g = 0; g < kWordChunks; ++g) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&codes[reading ? w - 1 : 0][g * kRegisterLanes512]);
            // The group's entries in registers, unrolled by hand for the -O2 of the
            // benchmarks, which otherwise kept them in memory.
            std::uint64_t entry[kRegisterLanes512];
#pragma GCC unroll 8
            for (int k = 0; k < kRegisterLanes512; ++k) entry[k] = entries[g * kRegisterLanes512 + k];
            // Unrolled, so that the lanes, codes and entries stay in registers.
#pragma GCC unroll 4
            for (int j = 0; j < kChunkDraws; ++j) {
                if (coding) {
                    const DrawBits& bits = kDrawBits[g * kChunkDraws + j];
                    const __m512i rotation = _mm512_set1_epi64(static_cast<long long>(bits.rotation));
                    const __m512i headsCode = _mm512_set1_epi64(static_cast<long long>(bits.heads));
                    const __m512i fiveCode = _mm512_set1_epi64(static_cast<long long>(bits.fiveDivides));
#pragma GCC unroll 8
                    for (int v = 0; v < kRegisters512; ++v) {
                        t[v] = _mm512_add_epi64(_mm512_mullo_epi64(t[v], multiplier), increment);
                        const __m512i product = _mm512_mul_epu32(_mm512_srli_epi64(t[v], kDrawShift), fifth);
                        const __mmask8 fiveDivides = _mm512_testn_epi64_mask(product, remainderBits);
                        code[v] = _mm512_ternarylogic_epi64(code[v], _mm512_rolv_epi64(product, rotation), headsCode,
                                                            kOrAnd);
                        code[v] = _mm512_mask_ternarylogic_epi64(code[v], fiveDivides, fiveCode, fiveCode, kOr);
                    }
                }
                if (reading) {
#pragma GCC unroll 2
                    for (int b = kReadChunksPerDraw * j; b < kReadChunksPerDraw * (j + 1); ++b) {
#pragma GCC unroll 8
                        for (int k = 0; k < kRegisterLanes512; ++k) {
                            entry[k] = ChunkEntry(bytes[k * sizeof(std::uint64_t) + b], PhaseOf(entry[k]));
                            sum += entry[k];
                        }
                    }
                }
            }
#pragma GCC unroll 8
            for (int k = 0; k < kRegisterLanes512; ++k) entries[g * kRegisterLanes512 + k] = entry[k];
        }
        if (coding) {
            for (int v = 0; v < kRegisters512; ++v) _mm512_storeu_si512(&codes[w][v * kRegisterLanes512], code[v]);
        }
        counts.Add(sum);
    }
    for (int v = 0; v < kRegisters512; ++v) _mm512_storeu_si512(&lanes[v * kRegisterLanes512], t[v]);
    for (int lane = 0; lane < kLanes; ++lane) ends[lane] = PhaseOf(entries[lane]);
}
#pragma GCC diagnostic pop

#endif

}  // namespace experiment
