#include "experiment/TrialCounter.h"

#include <array>
#include <bit>
#include <cstddef>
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

// ---- The trial automaton ---------------------------------------------------
//
// A run is one sequence of draws. Each draw r (NextRandom31's result) is read
// for two facts: heads, r odd, which is what RandomBelow(2) = 1 means; and
// fiveDivides, 5 divides r, so that the coin digit r % 10 is 0 exactly when r
// is even and fiveDivides. Whether a draw picks a coin or is a throw depends
// on the draws before it, and the automaton's state records just that: the
// coin draw, or throw k (1..6) of a normal coin after k - 1 heads.

constexpr std::uint8_t kCoinDraw = 0;
constexpr std::uint8_t kFifthThrow = 5;
constexpr std::uint8_t kSixthThrow = 6;

// What one draw does: the state it leaves and what it adds to the counts.
struct Transition {
    std::uint8_t next = kCoinDraw;
    bool trialEnds = false;
    bool fiveHeads = false;
    bool sixHeadsNormal = false;
    bool doubleHeaded = false;  // counts as six heads too
};

constexpr Transition Step(std::uint8_t state, bool heads, bool fiveDivides) noexcept
{
    if (state == kCoinDraw) {
        const bool doubleHeaded = !heads && fiveDivides;  // digit 0
        if (doubleHeaded) return {.next = kCoinDraw, .trialEnds = true, .fiveHeads = true, .doubleHeaded = true};
        return {.next = 1};
    }
    if (!heads) return {.next = kCoinDraw, .trialEnds = true};
    if (state == kSixthThrow) return {.next = kCoinDraw, .trialEnds = true, .sixHeadsNormal = true};
    return {.next = static_cast<std::uint8_t>(state + 1), .fiveHeads = state == kFifthThrow};
}

// ---- Packed counts -----------------------------------------------------------
//
// The four counts in one word, 15 bits a field, so that one addition adds all
// of them. A field stays exact while fewer than 2^15 draws are summed, as one
// draw adds at most 1 to it. Bits 61..63 may carry an automaton state; adding
// those only spills beyond bit 63 and never disturbs a field.

enum Field { kTrials, kFiveHeads, kSixHeadsNormal, kDoubleHeaded, kFieldCount };
constexpr int kFieldBits = 15;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;
constexpr int kPackedDrawLimit = 1 << kFieldBits;
constexpr int kStateShift = 61;

[[nodiscard]] constexpr std::uint64_t Packed(const Transition& t) noexcept
{
    return std::uint64_t{t.trialEnds} << (kTrials * kFieldBits) |
           std::uint64_t{t.fiveHeads} << (kFiveHeads * kFieldBits) |
           std::uint64_t{t.sixHeadsNormal} << (kSixHeadsNormal * kFieldBits) |
           std::uint64_t{t.doubleHeaded} << (kDoubleHeaded * kFieldBits);
}

[[nodiscard]] constexpr std::uint8_t StateOf(std::uint64_t packed) noexcept
{
    return static_cast<std::uint8_t>(packed >> kStateShift);
}

[[nodiscard]] constexpr std::int64_t FieldOf(std::uint64_t packed, Field field) noexcept
{
    return static_cast<std::int64_t>((packed >> (field * kFieldBits)) & kFieldMask);
}

// Counts without a limit, unpacked.
struct Counts {
    std::array<std::int64_t, kFieldCount> fields{};

    void Add(std::uint64_t packed) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] += FieldOf(packed, static_cast<Field>(f));
    }
    void Subtract(std::uint64_t packed) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] -= FieldOf(packed, static_cast<Field>(f));
    }
    void Add(const Counts& other) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] += other.fields[f];
    }
};

// ---- Chunks ------------------------------------------------------------------
//
// A chunk is four consecutive draws, coded in one byte: bit j is heads of
// draw j, bit 4 + j its fiveDivides. The chunk table holds what the automaton
// does over a whole chunk from each state, so that one look-up reads four
// draws.

constexpr int kChunkDraws = 4;
constexpr int kFiveDividesShift = 4;
constexpr std::size_t kCodes = 256;
constexpr std::size_t kStateSlots = 8;  // a power of two above the 7 states

// kChunkTable[code * kStateSlots + state]: the packed counts of the chunk read
// from `state`, with the state after it in bits 61..63.
constexpr std::array<std::uint64_t, kCodes * kStateSlots> kChunkTable = [] {
    std::array<std::uint64_t, kCodes * kStateSlots> table{};
    for (std::size_t code = 0; code < kCodes; ++code) {
        for (std::uint8_t start = kCoinDraw; start <= kSixthThrow; ++start) {
            std::uint8_t state = start;
            std::uint64_t packed = 0;
            for (int j = 0; j < kChunkDraws; ++j) {
                const Transition t = Step(state, ((code >> j) & 1) != 0, ((code >> (kFiveDividesShift + j)) & 1) != 0);
                packed += Packed(t);
                state = t.next;
            }
            table[code * kStateSlots + start] = packed | std::uint64_t{state} << kStateShift;
        }
    }
    return table;
}();

[[nodiscard]] constexpr std::uint64_t ReadChunk(unsigned code, std::uint8_t state) noexcept
{
    return kChunkTable[code * kStateSlots + state];
}

// ---- Blocks ------------------------------------------------------------------
//
// A block is kLanes segments of consecutive draws, one after the other. The
// generator runs one lane per segment, side by side, and codes the segments'
// chunks; the automaton then reads all segments side by side, each from a
// guessed coin draw, and corrects each guess afterwards from the state the
// segment before it really ends in. Two readings that meet in a state agree
// from there on, and they meet within a trial or two, so a correction reads a
// chunk or a few.

constexpr int kLanes = 64;
constexpr int kWordDraws = 32;  // the draws of one code word, 8 chunks
constexpr int kWordChunks = kWordDraws / kChunkDraws;
constexpr int kSegmentWords = 16;
constexpr int kSegmentDraws = kSegmentWords * kWordDraws;
constexpr int kSegmentChunks = kSegmentDraws / kChunkDraws;
constexpr std::uint64_t kBlockDraws = std::uint64_t{kLanes} * kSegmentDraws;
constexpr int kGroupLanes = 8;  // segments read side by side
// A trial takes at most 7 draws, so a block holds at least this many trial
// ends, whatever state it begins in.
constexpr std::int64_t kFewestBlockTrials = kBlockDraws / 7;
static_assert(kLanes % kGroupLanes == 0 && kGroupLanes * kSegmentDraws < kPackedDrawLimit);

// codes[w][lane]: chunks 8w..8w+7 of the lane's segment, chunk 8w + b in byte b.
using BlockCodes = std::uint64_t[kSegmentWords][kLanes];
// Lanes and codes are aligned to cache lines, so that a vector register of
// eight lanes is stored in one line and not split across two.
constexpr std::size_t kCacheLine = 64;

[[nodiscard]] unsigned ChunkCode(const BlockCodes& codes, int lane, int chunk) noexcept
{
    return static_cast<unsigned>(codes[chunk / kWordChunks][lane] >> (8 * (chunk % kWordChunks))) & 0xFF;
}

// The lanes hold doubled states T = 2 x S (mod 2^64). Doubling drops bit 63 of
// S, which no draw uses, and moves the draw, bits 32..62 of S, to the top, so
// that it is one shift away. The step becomes T := T x kMultiplier64 + 2.
constexpr std::uint64_t kDoubledIncrement = 2 * std::uint64_t{kIncrement};
constexpr int kDrawShift = 33;
constexpr std::uint64_t kHeadsBit = std::uint64_t{1} << kDrawShift;

[[nodiscard]] constexpr std::uint64_t Doubled(std::uint64_t s) noexcept { return s << 1; }
[[nodiscard]] constexpr StepMap Doubled(StepMap map) noexcept { return {map.multiplier, Doubled(map.increment)}; }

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

// The bit of draw d (0..31) of a code word: heads there, fiveDivides 4 higher.
[[nodiscard]] constexpr int CodeBit(int d) noexcept
{
    return d / kChunkDraws * 8 + d % kChunkDraws;
}

// The automaton reading kGroupLanes segments side by side, each from the coin
// draw, one chunk at a time.
class GroupReading {
public:
    // Starts on the segments of lanes first .. first + kGroupLanes - 1.
    explicit GroupReading(int first) noexcept : first_(first) {}

    // Reads chunk b of code word w of each of the segments.
    void Read(const BlockCodes& codes, int w, int b) noexcept
    {
        static_assert(std::endian::native == std::endian::little, "chunk b of a code word is its byte b");
        const auto* bytes = reinterpret_cast<const unsigned char*>(&codes[w][first_]);
        // Unrolled, so that the entries stay in registers.
#pragma GCC unroll 8
        for (int k = 0; k < kGroupLanes; ++k) {
            entry_[k] = ReadChunk(bytes[k * sizeof(std::uint64_t) + b], StateOf(entry_[k]));
            sum_ += entry_[k];
        }
    }

    // Adds the counts read to `counts` and sets each segment's end state.
    void Finish(std::array<std::uint8_t, kLanes>& ends, Counts& counts) const noexcept
    {
        counts.Add(sum_);
        for (int k = 0; k < kGroupLanes; ++k) ends[first_ + k] = StateOf(entry_[k]);
    }

private:
    int first_;
    std::uint64_t entry_[kGroupLanes] = {};  // state 0: the coin draw
    std::uint64_t sum_ = 0;
};

// Reads every segment of the block from the coin draw: adds their counts to
// `counts` and sets `ends` to the state each segment ends in.
void ReadSegments(const BlockCodes& codes, std::array<std::uint8_t, kLanes>& ends, Counts& counts) noexcept
{
    for (int first = 0; first < kLanes; first += kGroupLanes) {
        GroupReading reading(first);
        for (int w = 0; w < kSegmentWords; ++w) {
            for (int b = 0; b < kWordChunks; ++b) reading.Read(codes, w, b);
        }
        reading.Finish(ends, counts);
    }
}

// Draws each lane's segment, codes its chunks into `codes` and leaves the
// lane after its segment.
using FillCodes = void (*)(std::uint64_t (&lanes)[kLanes], BlockCodes& codes) noexcept;

// FillCodes in plain C++ for any processor, all lanes side by side so that
// the compiler vectorises it; built also for AVX2, picked where it runs.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillCodesPortable(std::uint64_t (&lanes)[kLanes], BlockCodes& codes) noexcept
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

#if defined(__x86_64__)
// FillCodes with AVX-512, eight lanes to a register.
__attribute__((target("avx512f,avx512dq"))) void FillCodesAvx512(std::uint64_t (&lanes)[kLanes],
                                                                  BlockCodes& codes) noexcept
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

[[nodiscard]] FillCodes ChooseFillCodes(DrawInstructions instructions) noexcept
{
#if defined(__x86_64__)
    if (instructions == DrawInstructions::kFastest && __builtin_cpu_supports("avx512f") &&
        __builtin_cpu_supports("avx512dq")) {
        return FillCodesAvx512;
    }
#endif
    return FillCodesPortable;
}

// Corrects the counts of ReadSegments for the state each segment really
// begins in: `start` for the first, the true end state of the one before it
// for the others. Returns the block's true end state.
//
// Where a segment's true start is not the guessed coin draw, both readings go
// on side by side until they meet, adding the true one's counts and taking
// back the guessed one's; from there on they agree.
[[nodiscard]] std::uint8_t Reconcile(const BlockCodes& codes, std::uint8_t start,
                                     const std::array<std::uint8_t, kLanes>& ends, Counts& counts) noexcept
{
    std::uint8_t state = start;
    for (int lane = 0; lane < kLanes; ++lane) {
        if (state == kCoinDraw) {  // the guess was right
            state = ends[lane];
            continue;
        }
        std::uint8_t guessed = kCoinDraw;
        std::uint64_t right = 0;  // both sums exact, as a segment has fewer than 2^15 draws
        std::uint64_t wrong = 0;
        for (int chunk = 0; chunk < kSegmentChunks && state != guessed; ++chunk) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            const std::uint64_t rightEntry = ReadChunk(code, state);
            const std::uint64_t wrongEntry = ReadChunk(code, guessed);
            right += rightEntry;
            wrong += wrongEntry;
            state = StateOf(rightEntry);
            guessed = StateOf(wrongEntry);
        }
        counts.Add(right);
        counts.Subtract(wrong);
        // Where the readings met, the guessed one's end is the true end.
        if (state == guessed) state = ends[lane];
    }
    return state;
}

// Reads the block from `state` at its first draw until `trials` more trials
// have ended, which the block must hold, and adds their counts to `counts`.
// Returns the number of draws those trials took.
[[nodiscard]] std::uint64_t ReadTrials(const BlockCodes& codes, std::uint8_t state, std::int64_t trials,
                                       Counts& counts) noexcept
{
    std::uint64_t draws = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        std::uint64_t sum = 0;  // exact, as a segment has fewer than 2^15 draws
        for (int chunk = 0; chunk < kSegmentChunks; ++chunk, draws += kChunkDraws) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            const std::uint64_t entry = ReadChunk(code, state);
            const std::int64_t ended = FieldOf(entry, kTrials);
            if (ended < trials) {
                sum += entry;
                trials -= ended;
                state = StateOf(entry);
                continue;
            }
            // The last trial ends in this chunk: read it draw by draw.
            for (int j = 0;; ++j) {
                const Transition t = Step(state, ((code >> j) & 1) != 0, ((code >> (kFiveDividesShift + j)) & 1) != 0);
                sum += Packed(t);
                state = t.next;
                if (t.trialEnds && --trials == 0) {
                    counts.Add(sum);
                    return draws + j + 1;
                }
            }
        }
        counts.Add(sum);
    }
    return draws;  // not reached: the block holds the trials
}

}  // namespace

ExperimentTally CountTrials(std::int32_t count, RandomState& state, DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    const FillCodes fillCodes = ChooseFillCodes(instructions);
    const std::uint64_t start = ToWord(state);

    // Lane i begins segment i of the first block, kSegmentDraws x i draws on.
    alignas(kCacheLine) std::uint64_t lanes[kLanes];
    const StepMap segment = JumpAhead(kSegmentDraws);
    for (std::uint64_t s = start; std::uint64_t& lane : lanes) {
        lane = Doubled(s);
        s = segment(s);
    }
    // After its segment a lane jumps over the other lanes' segments.
    const StepMap nextBlock = Doubled(JumpAhead(kBlockDraws - kSegmentDraws));

    alignas(kCacheLine) BlockCodes codes;
    std::array<std::uint8_t, kLanes> ends{};
    Counts counts;
    std::uint64_t draws = 0;
    std::uint8_t automaton = kCoinDraw;  // the state at the block's first draw
    for (;;) {
        fillCodes(lanes, codes);
        const std::int64_t left = count - counts.fields[kTrials];
        if (left > kFewestBlockTrials) {
            Counts block;
            ReadSegments(codes, ends, block);
            const std::uint8_t blockEnd = Reconcile(codes, automaton, ends, block);
            if (block.fields[kTrials] < left) {
                counts.Add(block);
                draws += kBlockDraws;
                automaton = blockEnd;
                for (std::uint64_t& lane : lanes) lane = nextBlock(lane);
                continue;
            }
        }
        // The run ends in this block.
        draws += ReadTrials(codes, automaton, left, counts);
        break;
    }
    state = FromWord(Advance(start, draws));

    const auto count32 = [&](Field f) { return static_cast<std::int32_t>(counts.fields[f]); };
    return {.FiveHeads = count32(kFiveHeads),
            .SixHeads = count32(kSixHeadsNormal) + count32(kDoubleHeaded),
            .SixHeadsDoubleHeaded = count32(kDoubleHeaded),
            .SixHeadsNormal = count32(kSixHeadsNormal)};
}

}  // namespace experiment
