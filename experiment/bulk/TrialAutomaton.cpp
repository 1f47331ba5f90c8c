#include "experiment/bulk/TrialAutomaton.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace experiment {

namespace {

// A draw r with the given facts: a trial reads r only as r % 2 and r % 10,
// and both follow from the facts, since 10 = 2 x 5. So this r makes the same
// step as every draw with the same facts.
[[nodiscard]] constexpr std::int32_t DrawWith(bool heads, bool fiveDivides) noexcept
{
    constexpr std::int32_t kDraws[2][2] = {{2, 0}, {1, 5}};  // [heads][fiveDivides]
    return kDraws[heads][fiveDivides];
}
static_assert([] {
    for (const bool heads : {false, true}) {
        for (const bool fiveDivides : {false, true}) {
            const std::int32_t r = DrawWith(heads, fiveDivides);
            if ((r % 2 == 1) != heads || (r % 5 == 0) != fiveDivides) return false;
        }
    }
    return true;
}());

[[nodiscard]] constexpr TrialStep Step(TrialPhase phase, bool heads, bool fiveDivides) noexcept
{
    return StepTrial(phase, DrawWith(heads, fiveDivides) % DrawRange(phase));
}

[[nodiscard]] constexpr bool HeadsOf(unsigned code, int j) noexcept { return ((code >> j) & 1) != 0; }
[[nodiscard]] constexpr bool FiveDividesOf(unsigned code, int j) noexcept
{
    return ((code >> (kFiveDividesShift + j)) & 1) != 0;
}

constexpr std::size_t kCodes = 256;
static_assert(kLastThrow < kPhaseSlots && kLastThrow < (1 << (64 - kPhaseShift)));

// kChunkTable[code * kPhaseSlots + phase]: the packed counts of the chunk read
// from `phase`, with the phase after it in bits 61..63.
alignas(kCacheLine) constexpr std::array<std::uint64_t, kCodes * kPhaseSlots> kChunkTable = [] {
    std::array<std::uint64_t, kCodes * kPhaseSlots> table{};
    for (unsigned code = 0; code < kCodes; ++code) {
        for (TrialPhase start = kCoinDraw; start <= kLastThrow; ++start) {
            TrialPhase phase = start;
            std::uint64_t packed = 0;
            for (int j = 0; j < kChunkDraws; ++j) {
                const TrialStep t = Step(phase, HeadsOf(code, j), FiveDividesOf(code, j));
                packed += Packed(t);
                phase = t.next;
            }
            table[code * kPhaseSlots + start] = packed | std::uint64_t{phase} << kPhaseShift;
        }
    }
    return table;
}();

[[nodiscard]] constexpr std::uint64_t ChunkEntry(unsigned code, TrialPhase phase) noexcept
{
    return kChunkTable[code * kPhaseSlots + phase];
}

constexpr int kGroupLanes = 8;  // segments read side by side
static_assert(kLanes % kGroupLanes == 0 && kGroupLanes * kSegmentDraws < kPackedDrawLimit);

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
            entry_[k] = ChunkEntry(bytes[k * sizeof(std::uint64_t) + b], PhaseOf(entry_[k]));
            sum_ += entry_[k];
        }
    }

    // Adds the counts read to `counts` and sets each segment's end phase.
    void Finish(SegmentEnds& ends, Counts& counts) const noexcept
    {
        counts.Add(sum_);
        for (int k = 0; k < kGroupLanes; ++k) ends[first_ + k] = PhaseOf(entry_[k]);
    }

private:
    int first_;
    std::uint64_t entry_[kGroupLanes] = {};  // phase 0: the coin draw
    std::uint64_t sum_ = 0;
};

}  // namespace

const std::uint64_t* ChunkTable() noexcept { return kChunkTable.data(); }

void ReadSegments(const BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
{
    for (int first = 0; first < kLanes; first += kGroupLanes) {
        GroupReading reading(first);
        for (int w = 0; w < kSegmentWords; ++w) {
            for (int b = 0; b < kWordChunks; ++b) reading.Read(codes, w, b);
        }
        reading.Finish(ends, counts);
    }
}

// Where a segment's true start is not the guessed coin draw, both readings go
// on side by side until they meet, adding the true one's counts and taking
// back the guessed one's; from there on they agree.
//
// Each segment first reads kFirstChunks chunks both ways, whatever its start:
// where the guess was right, or the readings meet within them, the readings
// add the same from where they agree, and the true one's counts less the
// guessed one's are what the loop that stops at the meeting would take. So
// the common case has no branch to mispredict and only the true reading's
// look-ups wait for the segment before; a segment whose readings have not
// met by then goes on chunk by chunk. The first chunks' sums of all the
// segments, 64 x 2 x 4 draws, stay exact.
constexpr int kFirstChunks = 2;
static_assert(kFirstChunks <= kWordChunks && kLanes * kFirstChunks * kChunkDraws < kPackedDrawLimit);

TrialPhase Reconcile(const BlockCodes& codes, TrialPhase start, const SegmentEnds& ends, Counts& counts) noexcept
{
    TrialPhase phase = start;
    std::uint64_t right = 0;
    std::uint64_t wrong = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        TrialPhase guessed = kCoinDraw;
        for (int chunk = 0; chunk < kFirstChunks; ++chunk) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            const std::uint64_t rightEntry = ChunkEntry(code, phase);
            const std::uint64_t wrongEntry = ChunkEntry(code, guessed);
            right += rightEntry;
            wrong += wrongEntry;
            phase = PhaseOf(rightEntry);
            guessed = PhaseOf(wrongEntry);
        }
        if (phase != guessed) {
            std::uint64_t rightRest = 0;  // both sums exact, as a segment has fewer than 2^15 draws
            std::uint64_t wrongRest = 0;
            for (int chunk = kFirstChunks; chunk < kSegmentChunks && phase != guessed; ++chunk) {
                const unsigned code = ChunkCode(codes, lane, chunk);
                const std::uint64_t rightEntry = ChunkEntry(code, phase);
                const std::uint64_t wrongEntry = ChunkEntry(code, guessed);
                rightRest += rightEntry;
                wrongRest += wrongEntry;
                phase = PhaseOf(rightEntry);
                guessed = PhaseOf(wrongEntry);
            }
            counts.Add(rightRest);
            counts.Subtract(wrongRest);
        }
        // Where the readings met, the guessed one's end is the true end.
        if (phase == guessed) phase = ends[lane];
    }
    counts.Add(right);
    counts.Subtract(wrong);
    return phase;
}

TrialPhase ReadBlock(const BlockCodes& codes, TrialPhase start, Counts& counts) noexcept
{
    SegmentEnds ends;
    ReadSegments(codes, ends, counts);
    return Reconcile(codes, start, ends, counts);
}

std::uint64_t ReadTrials(const BlockCodes& codes, TrialPhase start, std::int64_t trials, Counts& counts) noexcept
{
    TrialPhase phase = start;
    std::uint64_t draws = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        std::uint64_t sum = 0;  // exact, as a segment has fewer than 2^15 draws
        for (int chunk = 0; chunk < kSegmentChunks; ++chunk, draws += kChunkDraws) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            const std::uint64_t entry = ChunkEntry(code, phase);
            const std::int64_t ended = FieldOf(entry, kTrials);
            if (ended < trials) {
                sum += entry;
                trials -= ended;
                phase = PhaseOf(entry);
                continue;
            }
            // The last trial ends in this chunk: read it draw by draw.
            for (int j = 0;; ++j) {
                const TrialStep t = Step(phase, HeadsOf(code, j), FiveDividesOf(code, j));
                sum += Packed(t);
                phase = t.next;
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

namespace internal {

TrialStep StepCoded(TrialPhase phase, bool heads, bool fiveDivides) noexcept
{
    return Step(phase, heads, fiveDivides);
}

std::uint64_t ReadChunk(unsigned code, TrialPhase phase) noexcept { return ChunkEntry(code, phase); }

}  // namespace internal

}  // namespace experiment
