#include "experiment/bulk/FusedBlockReaderSimd128.h"

#if defined(__wasm_simd128__)

#include "experiment/RandomState.h"
#include "experiment/bulk/GroupReading.h"

#include <cstdint>

#include <wasm_simd128.h>

namespace experiment {

namespace {

// ---- The step in 32-bit words ---------------------------------------------------
//
// WebAssembly's vectors multiply 32-bit words only, and their 64-bit
// multiply is slow where the engine builds it from 32-bit ones. So each
// lane's doubled state T = H x 2^32 + L (DrawCoding.h) is kept as two 32-bit
// words: H, and B = L xor 2^31, the low word biased so that an unsigned
// comparison of low words is a signed one, a single instruction on every
// processor. With A0 and A1 the multiplier's low and high words
// (kMultiplierLow, kMultiplierHigh), the step T := T x kMultiplier64 + 2
// (kDoubledIncrement) is, modulo 2^32 in each word:
//
//   B' = B x A0 + 2. B x A0 = (L + 2^31) x A0 = L x A0 + 2^31, as A0 is odd,
//      and the bias of B' adds the other 2^31: B' = L' + 2^31.
//   H' = H x A0 + B x A1 + carry, as B x A1 = L x A1 + 2^31 x A1 = L x A1, A1
//      being even; carry = (L x A0 + 2) / 2^32, what the low word's product
//      carries into the high word.
//
// The carry: with L = Lh x 2^16 + Ll, X = Lh x A0 and Y = Ll x A0 + 2,
// L x A0 + 2 = X x 2^16 + Y, and Y < 2^31 as A0 < 2^15. So the carry is
// X / 2^16, plus 1 where (X mod 2^16) x 2^16 + Y overflows 32 bits, which is
// where the low word of the sum, L', is below its first part X << 16:
// signed, B' < (X << 16) xor 2^31. i32x4.dot_i16x8_s of B with the word
// A0 x 2^16 multiplies the high halves, B's read as signed, Lh - 2^15, by
// A0 and the low halves by 0: D = X - 2^15 x A0, exactly, |D| < 2^30. Then
// X = D + 2^15 x A0, and (X << 16) xor 2^31 = (D << 16) + 2^31 x (A0 + 1) =
// D << 16 (A0 + 1 is even), so
//
//   carry = (D + 2^15 x A0) >> 16 + [B' < D << 16], signed.
constexpr std::uint32_t kLowBias = 0x80000000;
constexpr std::uint32_t kDotMultiplier = kMultiplierLow << 16;
constexpr std::uint32_t kCarryOffset = 0x8000 * kMultiplierLow;
static_assert(kMultiplierLow % 2 == 1 && kMultiplierHigh % 2 == 0 && kMultiplierLow < 0x8000);
static_assert(kDoubledIncrement < 0x10000);

// The step on one lane's words, as the vectors below make it, to pin the
// argument at compile time: `high`, `biasedLow` after one step.
struct Words {
    std::uint32_t high;
    std::uint32_t biasedLow;
};

[[nodiscard]] constexpr Words StepWords(Words t) noexcept
{
    const std::uint32_t low = t.biasedLow * kMultiplierLow + kDoubledIncrement;
    const auto signedHigh = static_cast<std::int16_t>(t.biasedLow >> 16);  // what dot_i16x8_s reads
    const std::int32_t d = signedHigh * static_cast<std::int32_t>(kMultiplierLow);
    const std::uint32_t overflow =
        static_cast<std::int32_t>(low) < static_cast<std::int32_t>(static_cast<std::uint32_t>(d) << 16) ? 1 : 0;
    const std::uint32_t carry = ((static_cast<std::uint32_t>(d) + kCarryOffset) >> 16) + overflow;
    return {t.high * kMultiplierLow + t.biasedLow * kMultiplierHigh + carry, low};
}

[[nodiscard]] constexpr bool StepWordsIsExact(std::uint64_t t) noexcept
{
    const Words after = StepWords({static_cast<std::uint32_t>(t >> 32), static_cast<std::uint32_t>(t) ^ kLowBias});
    const std::uint64_t expected = t * kMultiplier64 + kDoubledIncrement;
    return (std::uint64_t{after.high} << 32 | (after.biasedLow ^ kLowBias)) == expected;
}
// The low words at the ends of each half's range and where the carry is
// largest, and high words that wrap.
static_assert(StepWordsIsExact(0) && StepWordsIsExact(0xFFFFFFFF) && StepWordsIsExact(0x7FFFFFFF) &&
              StepWordsIsExact(0x80000000) && StepWordsIsExact(0xFFFF) && StepWordsIsExact(0x10000) &&
              StepWordsIsExact(0x7FFF8000) && StepWordsIsExact(0xFFFFFFFFFFFFFFFF) &&
              StepWordsIsExact(0x123456789ABCDEF0) && StepWordsIsExact(0xFFFFFFFE00000000));

// ---- A draw's bits ----------------------------------------------------------------
//
// The draw r is bits 33..63 of T, H' >> 1; heads is its bit 0, and whether
// 5 divides it is FiveDividesByInverse (DrawCoding.h).
constexpr std::uint32_t kHeadsBit = 1;
constexpr std::uint32_t kFiveDividesBit = 1 << kFiveDividesShift;

[[nodiscard]] constexpr std::uint32_t DrawBitsOf(std::uint32_t high) noexcept
{
    const std::uint32_t r = high >> 1;
    return (r & kHeadsBit) | (FiveDividesByInverse(r) ? kFiveDividesBit : 0);
}
static_assert(DrawBitsOf(0) == kFiveDividesBit && DrawBitsOf(2 * 5) == (kHeadsBit | kFiveDividesBit) &&
              DrawBitsOf(2 * 5 + 1) == (kHeadsBit | kFiveDividesBit) && DrawBitsOf(2 * 4) == 0 &&
              DrawBitsOf(0xFFFFFFFF) == kHeadsBit && DrawBitsOf(2 * 2147483645u) == (kHeadsBit | kFiveDividesBit));

// ---- The vectors ------------------------------------------------------------------

constexpr int kVectorLanes = 4;

// The constants, each held in a local the compiler cannot see through (an
// empty asm), so that the engine keeps it in a register; as constants the
// compiler would fold them into every use, where the engine builds each
// anew from its bytes.
struct Constants {
    v128_t multiplierLow;
    v128_t multiplierHigh;
    v128_t dotMultiplier;
    v128_t increment;
    v128_t carryOffset;
    v128_t inverseOfFive;
    v128_t mostFifth;
    v128_t headsBit;
    v128_t fiveDividesBit;
};

[[nodiscard]] inline v128_t Held(std::uint32_t value) noexcept
{
    v128_t v = wasm_u32x4_splat(value);
    __asm__("" : "+r"(v));
    return v;
}

[[nodiscard]] inline Constants MakeConstants() noexcept
{
    return {Held(kMultiplierLow), Held(kMultiplierHigh), Held(kDotMultiplier), Held(kDoubledIncrement),
            Held(kCarryOffset),   Held(kInverseOfFive),  Held(kMostFifth),     Held(kHeadsBit),
            Held(kFiveDividesBit)};
}

// Four lanes' words, as StepWords keeps them.
struct VectorLanes {
    v128_t high;
    v128_t biasedLow;
};

[[nodiscard]] inline VectorLanes Load(const std::uint64_t* lanes) noexcept
{
    const v128_t a = wasm_v128_load(lanes);
    const v128_t b = wasm_v128_load(lanes + 2);
    return {wasm_i32x4_shuffle(a, b, 1, 3, 5, 7),
            wasm_v128_xor(wasm_i32x4_shuffle(a, b, 0, 2, 4, 6), wasm_u32x4_splat(kLowBias))};
}

// Stores four 64-bit words made of `low` and `high`'s 32-bit lanes.
inline void StoreWords(std::uint64_t* out, v128_t low, v128_t high) noexcept
{
    wasm_v128_store(out, wasm_i32x4_shuffle(low, high, 0, 4, 1, 5));
    wasm_v128_store(out + 2, wasm_i32x4_shuffle(low, high, 2, 6, 3, 7));
}

inline void Store(std::uint64_t* lanes, const VectorLanes& t) noexcept
{
    StoreWords(lanes, wasm_v128_xor(t.biasedLow, wasm_u32x4_splat(kLowBias)), t.high);
}

// StepWords on four lanes.
[[gnu::always_inline]] inline void Step(VectorLanes& t, const Constants& k) noexcept
{
    const v128_t low = wasm_i32x4_add(wasm_i32x4_mul(t.biasedLow, k.multiplierLow), k.increment);
    const v128_t d = wasm_i32x4_dot_i16x8(t.biasedLow, k.dotMultiplier);
    const v128_t overflow = wasm_i32x4_lt(low, wasm_i32x4_shl(d, 16));  // -1 where it overflows
    const v128_t carry = wasm_i32x4_sub(wasm_u32x4_shr(wasm_i32x4_add(d, k.carryOffset), 16), overflow);
    t.high = wasm_i32x4_add(wasm_i32x4_add(wasm_i32x4_mul(t.high, k.multiplierLow),
                                           wasm_i32x4_mul(t.biasedLow, k.multiplierHigh)),
                            carry);
    t.biasedLow = low;
}

// DrawBitsOf on four lanes. The comparison's mask is hidden from the
// compiler, which would otherwise turn the `and` after it into a select on
// the opposite comparison, three instructions more on x86-64.
[[gnu::always_inline]] inline v128_t DrawBits(v128_t high, const Constants& k) noexcept
{
    const v128_t r = wasm_u32x4_shr(high, 1);
    v128_t fiveDivides = wasm_u32x4_le(wasm_i32x4_mul(r, k.inverseOfFive), k.mostFifth);
    __asm__("" : "+r"(fiveDivides));
    return wasm_v128_or(wasm_v128_and(r, k.headsBit), wasm_v128_and(fiveDivides, k.fiveDividesBit));
}

// ---- The fused loop ---------------------------------------------------------------

// Half a code word, draws 16h .. 16h + 15, of the vector's lanes: chunk by
// chunk, each chunk's four draws unrolled and put together with shifts by a
// constant, the chunk then moved to its byte (CodeBit). After each chunk the
// reading of code word w - 1 goes on by a chunk, where there is one; its
// look-ups run beside the vector work, which bounds the loop.
//
// One vector, not two side by side: with the state, the chunk, the code and
// the constants of two vectors live, x86-64's sixteen vector registers
// overflow and the engines spill inside the loop (Firefox took 1.4 times as
// long for the largest run, Chromium about 1.05 times). The chunks stay a
// loop: unrolled, they are no faster.
[[gnu::always_inline]] inline void HalfWord(VectorLanes& t, v128_t& code, const Constants& k, const BlockCodes& codes,
                                            int w, int h, GroupReading<kVectorLanes>& reading) noexcept
{
    constexpr int kHalfChunks = kWordChunks / 2;
    code = wasm_i32x4_splat(0);
#pragma clang loop unroll(disable)
    for (int c = 0; c < kHalfChunks; ++c) {
        v128_t chunk = wasm_i32x4_splat(0);
        for (int j = 0; j < kChunkDraws; ++j) {
            Step(t, k);
            chunk = wasm_v128_or(chunk, wasm_i32x4_shl(DrawBits(t.high, k), j));
        }
        code = wasm_v128_or(code, wasm_i32x4_shl(chunk, 8 * c));
        if (w > 0) reading.Read(codes, w - 1, kHalfChunks * h + c);
    }
}

// The vector's lanes from `first` through the block, their segments read.
// Not inlined: one function of this size the engine optimises fully.
[[gnu::noinline]] void FillAndReadGroup(DrawLanes& lanes, BlockCodes& codes, int first, SegmentEnds& ends,
                                        Counts& counts) noexcept
{
    const Constants k = MakeConstants();
    VectorLanes t = Load(&lanes[first]);
    GroupReading<kVectorLanes> reading(first);
    for (int w = 0; w < kSegmentWords; ++w) {
        v128_t low, high;
        HalfWord(t, low, k, codes, w, 0, reading);
        HalfWord(t, high, k, codes, w, 1, reading);
        StoreWords(&codes[w][first], low, high);
    }
    for (int c = 0; c < kWordChunks; ++c) reading.Read(codes, kSegmentWords - 1, c);
    reading.Finish(ends, counts);
    Store(&lanes[first], t);
}

}  // namespace

void FillAndReadSimd128(DrawLanes& lanes, BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
{
    for (int first = 0; first < kLanes; first += kVectorLanes) FillAndReadGroup(lanes, codes, first, ends, counts);
}

namespace internal {

void StepSimd128(std::uint32_t (&high)[4], std::uint32_t (&low)[4]) noexcept
{
    const Constants k = MakeConstants();
    VectorLanes t{wasm_v128_load(high), wasm_v128_xor(wasm_v128_load(low), wasm_u32x4_splat(kLowBias))};
    Step(t, k);
    wasm_v128_store(high, t.high);
    wasm_v128_store(low, wasm_v128_xor(t.biasedLow, wasm_u32x4_splat(kLowBias)));
}

void DrawBitsSimd128(const std::uint32_t (&high)[4], std::uint32_t (&bits)[4]) noexcept
{
    wasm_v128_store(bits, DrawBits(wasm_v128_load(high), MakeConstants()));
}

}  // namespace internal

}  // namespace experiment

#endif
